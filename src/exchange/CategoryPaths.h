#pragma once

#include "core/CategoryStore.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Categories named by their path below the root ("文具/钢笔"), as a spreadsheet shows them.
class CategoryPaths
{
public:
    // Reads every category; false with *error when they cannot be read.
    bool read(QString *error);

    qint32 rootId() const { return m_rootId; }
    // The path of a category below the root; empty for the root and for an unknown id.
    QString path(qint32 catId) const;
    // The id of the child of `parentId` with this name, compared as the catalogue compares names
    // (ASCII letters without case); 0 when there is none.
    qint32 child(qint32 parentId, const QString &name) const;
    // Records a category made after read().
    void add(qint32 id, qint32 parentId, const QString &name);

    // A typed path split into its names, each trimmed. A name's own "/" is written "\/" (and its
    // "\" as "\\"), so that a category named "A/B" comes back as one category, not two.
    static QStringList split(const QString &path);
    // A name as a path writes it.
    static QString escaped(const QString &name);

private:
    static QString key(qint32 parentId, const QString &name);

    qint32 m_rootId = 0;
    QHash<qint32, CategoryStore::CategoryRow> m_rows;
    QHash<QString, qint32> m_byName;
    mutable QHash<qint32, QString> m_paths;
};
