#include "CatalogueFixture.h"

#include "core/Clock.h"
#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"

#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

CatalogueFixture::CatalogueFixture()
{
    QString error;
    m_open = DataFolder::use(m_dir.path(), &error);
    if (!m_open)
        qWarning("catalogue fixture: %s", qPrintable(error));
    mMain::resetGlobals();
    Clock::setToday(today());
}

CatalogueFixture::~CatalogueFixture()
{
    Database::close();
    Clock::setToday(QDate());
    mMain::resetGlobals();
}

qint32 CatalogueFixture::insert(const QString &sql, const QVariantList &bindings) const
{
    QSqlQuery q(Database::connection());
    q.prepare(sql);
    for (const QVariant &v : bindings)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("fixture insert failed: %s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toInt();
}

qint32 CatalogueFixture::addCategory(qint32 parentId, const QString &name)
{
    return insert(QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (?, ?)"),
                  {parentId, name});
}

qint32 CatalogueFixture::addItem(qint32 catId, const QString &name, bool withPicture,
                                 const QColor &colour)
{
    const qint32 id = insert(
        QStringLiteral("insert into tblItem (item_catid, item_name, item_code, item_createdate, "
                       "item_lastmodifydate) values (?, ?, ?, ?, ?)"),
        {catId, name, QStringLiteral("C-") + name, Clock::todayText(), Clock::todayText()});
    if (withPicture) {
        QImage large(304, 304, QImage::Format_RGB32);
        large.fill(colour);
        QImage small(64, 64, QImage::Format_RGB32);
        small.fill(colour);
        PictureStore::writePictures(id, large, small);
    }
    return id;
}

qint32 CatalogueFixture::addClient(const QString &name)
{
    return insert(QStringLiteral("insert into tblClient (clt_companyname, clt_createdate, "
                                 "clt_modifydate) values (?, ?, ?)"),
                  {name, Clock::todayText(), Clock::todayText()});
}

qint32 CatalogueFixture::addTemplate(qint32 clientId, int style, const QString &title)
{
    return insert(
        QStringLiteral("insert into tblTemplate (tpl_clientid, tpl_templateid, "
                       "tpl_printtitle, tpl_createdate, tpl_modifydate) values (?, ?, ?, ?, ?)"),
        {clientId, style, title, Clock::todayText(), Clock::todayText()});
}

void CatalogueFixture::placeItem(qint32 tplId, qint32 itemId)
{
    insert(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) values (?, ?)"),
           {tplId, itemId});
}

int CatalogueFixture::count(const QString &table, const QString &where,
                            const QVariantList &bindings) const
{
    const QString sql = QStringLiteral("select count(*) from ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
    const Recordset rs = OpenQuery(sql, bindings);
    return rs.value(0, 0).toInt();
}

void CatalogueFixture::exec(const QString &sql, const QVariantList &bindings) const
{
    QString error;
    if (!Execute(sql, bindings, &error))
        qFatal("fixture statement failed: %s", qPrintable(error));
}
