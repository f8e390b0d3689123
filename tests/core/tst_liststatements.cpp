#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"

#include <QSqlQuery>
#include <QtTest>

// The list reads its statements narrowed to the shown columns; the narrowing must keep exactly the
// statement's rows in the statement's order.
class tst_ListStatements : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    void init() { CatalogueFixture::chooseHome(); }
    void shownColumnsKeepRowsAndOrder();
};

void tst_ListStatements::shownColumnsKeepRowsAndOrder()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    const qint32 bolt = f.addItem(a, QStringLiteral("bolt"));
    const qint32 nut = f.addItem(b, QStringLiteral("nut"));
    const qint32 screw = f.addItem(a, QStringLiteral("screw"));
    const QMap<qint32, QString> names{{bolt, "bolt"}, {nut, "nut"}, {screw, "screw"}};
    const qint32 tpl = f.addTemplate(f.addClient(QStringLiteral("ACME")), 1);
    // Placed out of id order: a template lists its items in the order they were placed.
    for (qint32 id : {screw, bolt, nut})
        f.placeItem(tpl, id);
    // A changed row: a server would hand it back last unless told the order.
    f.exec(QStringLiteral("update tblItem set item_name='bolt' where item_id=?"), {bolt});

    const struct {
        QString sql;
        bool fromCategory;
        QList<qint32> ids;
    } cases[] = {
        {ListStatements::categoryItems(a), true, {bolt, screw}},
        {ListStatements::allItems(), true, {bolt, nut, screw}},
        {ListStatements::searchItems(QStringLiteral("item_name Like '%t%' ")), true, {bolt, nut}},
        {ListStatements::allItems() + QStringLiteral(" order by item_name desc"),
         true,
         {screw, nut, bolt}},
        {ListStatements::templateItems(tpl), false, {screw, bolt, nut}},
    };
    for (const auto &c : cases) {
        const Recordset rs = OpenQuery(ListStatements::shownColumns(c.sql, c.fromCategory));
        QVERIFY2(rs.isValid(), qPrintable(c.sql + QStringLiteral(": ") + rs.lastError().text()));
        QCOMPARE(rs.fieldCount(), c.fromCategory ? 2 : 1);
        QList<qint32> ids;
        for (int i = 0; i < rs.recordCount(); ++i)
            ids << rs.value(i, 0).toInt();
        QCOMPARE(ids, c.ids);
        if (c.fromCategory)
            for (int i = 0; i < rs.recordCount(); ++i)
                QCOMPARE(rs.value(i, rs.fieldIndex(QStringLiteral("item_name"))).toString(),
                         names.value(c.ids.at(i)));

        // The ids alone, as a list's press reads them, and their names read back by id.
        QVector<qint32> keys;
        QSqlError error;
        QVERIFY2(ReadIds(ListStatements::shownIds(c.sql, c.fromCategory), &keys, &error),
                 qPrintable(error.text()));
        QVERIFY2(QList<qint32>(keys.begin(), keys.end()) == c.ids, qPrintable(c.sql));
        QMap<qint32, QString> named;
        QVERIFY(ReadRows(
            ListStatements::itemNames(keys),
            [&](const QSqlQuery &row) {
                named.insert(row.value(0).toInt(), row.value(1).toString());
            },
            &error));
        for (const qint32 id : c.ids)
            QCOMPARE(named.value(id), names.value(id));
    }

    // A statement that fails says why and lists nothing.
    QVector<qint32> keys{1};
    QSqlError error;
    QVERIFY(!ReadIds(QStringLiteral("select item_id from noSuchTable"), &keys, &error));
    QVERIFY(error.isValid());
    QVERIFY(keys.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ListStatements)
#include "tst_liststatements.moc"
