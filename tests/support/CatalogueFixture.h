#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// A fresh catalogue in a temporary folder, open as the program's connection, with the picture
// folders made, the hand-over globals at their start values and "today" pinned to 2026-03-14.
class CatalogueFixture
{
public:
    CatalogueFixture();
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture &) = delete;
    CatalogueFixture &operator=(const CatalogueFixture &) = delete;

    static QDate today() { return QDate(2026, 3, 14); }
    QString folder() const { return m_dir.path(); }
    bool isOpen() const { return m_open; }

    qint32 addCategory(qint32 parentId, const QString &name);
    // withPicture: writes both picture files, filled with `colour`.
    qint32 addItem(qint32 catId, const QString &name, bool withPicture = false,
                   const QColor &colour = Qt::red);
    qint32 addClient(const QString &name);
    qint32 addTemplate(qint32 clientId, int style, const QString &title = QString());
    void placeItem(qint32 tplId, qint32 itemId);

    int count(const QString &table, const QString &where = QString(),
              const QVariantList &bindings = {}) const;
    void exec(const QString &sql, const QVariantList &bindings = {}) const;

private:
    qint32 insert(const QString &sql, const QVariantList &bindings) const;

    QTemporaryDir m_dir;
    bool m_open = false;
};
