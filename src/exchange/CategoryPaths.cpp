/*
 * Builds an in-memory index of the category tree from CategoryStore rows, so that ids can be
 * turned into slash-separated paths and typed paths back into ids. read() fills the rows by id and
 * the lookup by parent and folded name, and picks the root. add() keeps both tables current for
 * categories made later. path() remembers each answer in a mutable cache.
 */
#include "CategoryPaths.h"

bool CategoryPaths::read(QString *error)
{
    QVector<CategoryStore::CategoryRow> rows;
    if (!CategoryStore::readCategories(&rows, error))
        return false;
    for (const CategoryStore::CategoryRow &row : rows) {
        // The first row with parent 0 becomes the root. Any later parentless row is kept as an
        // ordinary row, and its path comes out empty because its chain never reaches the root.
        if (row.parentId == 0 && m_rootId == 0)
            m_rootId = row.id;
        add(row.id, row.parentId, row.name);
    }
    return true;
}

QString CategoryPaths::path(qint32 catId) const
{
    const auto cached = m_paths.constFind(catId);
    if (cached != m_paths.constEnd())
        return *cached;
    QStringList names;
    qint32 id = catId;
    // Bounded by the number of rows, so that a damaged parent chain cannot loop.
    for (int steps = 0; id != m_rootId && steps <= m_rows.size(); ++steps) {
        const auto row = m_rows.constFind(id);
        if (row == m_rows.constEnd())
            return {};
        // Each name is escaped as it is prepended. A category "A/B" under "X" yields "X/A\/B",
        // which split() reads back as ["X", "A/B"].
        names.prepend(escaped(row->name));
        id = row->parentId;
    }
    // For the root the loop never runs, so it joins to an empty path. A chain that uses up its
    // steps before reaching the root also yields an empty path, and that empty path is cached.
    const QString text = id == m_rootId ? names.join(QLatin1Char('/')) : QString();
    m_paths.insert(catId, text);
    return text;
}

qint32 CategoryPaths::child(qint32 parentId, const QString &name) const
{
    return m_byName.value(key(parentId, name), 0);
}

void CategoryPaths::add(qint32 id, qint32 parentId, const QString &name)
{
    m_rows.insert(id, {id, parentId, name});
    m_byName.insert(key(parentId, name), id);
}

QString CategoryPaths::escaped(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('/'), QLatin1String("\\/"));
    return text;
}

QStringList CategoryPaths::split(const QString &path)
{
    QStringList names;
    QString name;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        const QChar next = i + 1 < path.size() ? path.at(i + 1) : QChar();
        // A backslash escapes only a following slash or backslash; any other backslash, including
        // a trailing one, stays an ordinary character. For example, "A\/B/ C " gives ["A/B", "C"].
        if (c == QLatin1Char('\\') && (next == QLatin1Char('/') || next == QLatin1Char('\\'))) {
            name += next;
            ++i;
        } else if (c == QLatin1Char('/')) {
            names << name.trimmed();
            name.clear();
        } else {
            name += c;
        }
    }
    // The last name is always appended, so an empty path gives one empty name and a trailing slash
    // gives an empty last name.
    names << name.trimmed();
    return names;
}

QString CategoryPaths::key(qint32 parentId, const QString &name)
{
    // The catalogue's NOCASE columns fold ASCII letters only; so does this.
    QString folded = name.trimmed();
    for (QChar &c : folded)
        if (c.unicode() < 128)
            c = c.toLower();
    // The parent id prefix keeps equal names under different parents apart; key(3, " Pen ") is
    // "3/pen".
    return QString::number(parentId) + QLatin1Char('/') + folded;
}
