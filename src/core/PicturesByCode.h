#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Photos in a folder named after item codes: CODE.jpg, .jpeg, .png, .bmp or .gif, the name and
// its extension in any case. The folder is listed once; a code is looked up among the names found
// there, so a code that looks like a path ("../x", "a/b") finds nothing.
class PicturesByCode
{
public:
    explicit PicturesByCode(const QString &folder);

    // The photo of this code (surrounding blanks ignored), or an empty text when there is none.
    // Where several files fit, the extensions are tried in the order of extensions().
    QString find(const QString &code) const;

    static const QStringList &extensions();

private:
    QString m_folder;
    QHash<QString, QString> m_byName; // lower-case file name to the name as it is
};
