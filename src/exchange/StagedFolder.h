#pragma once

#include <QString>
#include <QTemporaryDir>

// A catalogue folder built whole beside its target and put in the target's place in one rename,
// so that the target is never seen half made. Dropped without putInPlace(), it is removed.
class StagedFolder
{
public:
    explicit StagedFolder(const QString &target, const QString &kind);

    // False with a sentence in *error when the folder beside the target cannot be made.
    bool isValid(QString *error) const;
    QString path() const { return m_staging.path(); }

    // The target, a folder that does not exist or holds nothing worth keeping, steps aside for
    // the staged folder and is removed once it is in place. False with a sentence in *error.
    bool putInPlace(QString *error);

private:
    QString m_target;
    bool m_parentMade = false;
    QTemporaryDir m_staging;
};
