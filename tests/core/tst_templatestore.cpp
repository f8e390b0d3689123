/*
 * Checks TemplateStore against a fresh CatalogueFixture catalogue in each case, and runs every
 * case once for each home that initTestCase_data adds. A case seeds clients, items, templates and
 * placements through the fixture, calls one TemplateStore function, then reads the tables back
 * with OpenQuery or fixture counts. The helpers describe and itemsOf flatten tree groups and
 * placement rows into plain lists, so comparisons also check order. Some cases install refusal
 * triggers with refuse and remove them with dropRefusal, so that one statement fails partway and
 * the case can show that nothing was left half written.
 */
#include "core/Command.h"
#include "core/Database.h"
#include "core/Recordset.h"
#include "core/SqlDialect.h"
#include "core/TemplateStore.h"
#include "support/CatalogueFixture.h"

#include <QtTest>

namespace
{

// Group names and their template texts, one line per group: "name: text | text".
QStringList describe(const QVector<TemplateStore::TreeGroup> &groups)
{
    // Builds "name: t1 | t2". A group with no templates gives "name: " with a trailing space,
    // which is what the empty style groups are expected to match.
    QStringList out;
    for (const auto &g : groups) {
        QStringList texts;
        for (const auto &t : g.templates)
            texts << t.text;
        out << g.name + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
    }
    return out;
}

QVector<qint32> itemsOf(qint32 tplId)
{
    QVector<qint32> ids;
    // Sorting by the dialect's placementOrder makes both backends list placements in stored order,
    // which the order checks below depend on.
    const Recordset rs = OpenQuery(
        QStringLiteral("select tpi_itemid from tblTemplateImage where tpi_tplid=? order by ") +
            Database::dialect().placementOrder(),
        {tplId});
    for (int i = 0; i < rs.recordCount(); ++i)
        ids << rs.value(i, 0).toInt();
    return ids;
}

} // namespace

class tst_TemplateStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    // Runs before each case and selects the home for the current data row, so each case's own
    // CatalogueFixture is built there.
    void init() { CatalogueFixture::chooseHome(); }
    void treeByStyleAndByCompany();
    void treeOfEmptyCatalogue();
    void insertPlacesListOnceInOrder();
    void updateDatesAndMissingRow();
    void deleteIsOneTransaction();
    void regroupChangesOneColumn();
    void placingSingleItems_data();
    void placingSingleItems();
    void dropOfManyIsAllOrNothing();
    void olderCatalogueGetsUniquePairs();
};

void tst_TemplateStore::treeByStyleAndByCompany()
{
    CatalogueFixture f;
    const qint32 acme = f.addClient(QStringLiteral("Acme"));
    // Gone's template stays in the table after its client row is deleted below. It must then
    // appear in neither view under that client.
    const qint32 gone = f.addClient(QStringLiteral("Gone"));
    f.addClient(QStringLiteral("Idle")); // a client without templates still shows
    f.addTemplate(acme, 2);
    f.addTemplate(0, 1);
    f.addTemplate(gone, 1);
    f.addTemplate(acme, 9); // a style no group stands for
    f.exec(QStringLiteral("delete from tblClient where clt_id=?"), {gone});

    QVector<TemplateStore::TreeGroup> groups;
    // In the style view each template is shown by its client name, or "Nothing" when it has no
    // client or its client was deleted. The four style groups are listed even when empty, and
    // style 9 has no group, so its template is absent. Each group's id is its style id, as
    // groups[1].id shows.
    QVERIFY(TemplateStore::loadTree(true, &groups));
    QCOMPARE(describe(groups), (QStringList{"小图片: Nothing (2026-03-14) | Nothing (2026-03-14)",
                                            "大图片: Acme (2026-03-14)", "Aften: ", "Detail: "}));
    QCOMPARE(groups[1].id, 2);

    // The same vector is reused, so loadTree must replace its contents. In the client view a
    // template is shown by its style name, or "Nothing" for style 9. Idle shows with no templates,
    // while clientless and orphaned templates are absent.
    QVERIFY(TemplateStore::loadTree(false, &groups));
    QCOMPARE(describe(groups),
             (QStringList{"Acme: 大图片 (2026-03-14) | Nothing (2026-03-14)", "Idle: "}));
    QCOMPARE(groups[0].id, acme);
}

void tst_TemplateStore::treeOfEmptyCatalogue()
{
    CatalogueFixture f;
    QVector<TemplateStore::TreeGroup> groups;
    QVERIFY(TemplateStore::loadTree(false, &groups));
    // With no clients the client view is empty, but the style view still has its four fixed
    // groups.
    QVERIFY(groups.isEmpty());
    QVERIFY(TemplateStore::loadTree(true, &groups));
    QCOMPARE(groups.size(), 4);
}

void tst_TemplateStore::insertPlacesListOnceInOrder()
{
    CatalogueFixture f;
    const qint32 a = f.addItem(1, QStringLiteral("a"));
    const qint32 b = f.addItem(1, QStringLiteral("b"));
    const qint32 c = f.addItem(1, QStringLiteral("c"));
    TemplateStore::Values v;
    v.clientId = f.addClient(QStringLiteral("Acme"));
    v.styleId = 3;
    v.title = QStringLiteral("Spring");
    qint32 id = 0;
    // Duplicates are dropped and the first occurrence keeps its place, so {c, a, c, b} is stored
    // as c, a, b.
    QVERIFY(TemplateStore::insertTemplate(v, {c, a, c, b}, &id));
    QVERIFY(id > 0);
    QCOMPARE(itemsOf(id), (QVector<qint32>{c, a, b}));
    const Recordset rs =
        OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {id});
    QCOMPARE(rs.text("tpl_printtitle"), QStringLiteral("Spring"));
    QCOMPARE(rs.value("tpl_templateid").toInt(), 3);
    // An insert sets both the creation and the modification date to the same expected date.
    QCOMPARE(rs.text("tpl_createdate"), QStringLiteral("2026-03-14"));
    QCOMPARE(rs.text("tpl_modifydate"), QStringLiteral("2026-03-14"));
}

void tst_TemplateStore::updateDatesAndMissingRow()
{
    CatalogueFixture f;
    const qint32 id = f.addTemplate(0, 1);
    f.exec(
        QStringLiteral("update tblTemplate set tpl_createdate=null, tpl_modifydate='2020-01-01'"));
    TemplateStore::Values v;
    v.title = QStringLiteral("New title");
    v.styleId = 4;
    // With the third argument false, only the modification date is refreshed and the null creation
    // date stays null. With true, the creation date is set as well.
    QVERIFY(TemplateStore::updateTemplate(id, v, false, nullptr));
    Recordset rs = OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {id});
    QVERIFY(rs.value("tpl_createdate").isNull());
    QCOMPARE(rs.text("tpl_modifydate"), QStringLiteral("2026-03-14"));
    QVERIFY(TemplateStore::updateTemplate(id, v, true, nullptr));
    rs = OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {id});
    QCOMPARE(rs.text("tpl_createdate"), QStringLiteral("2026-03-14"));
    QCOMPARE(rs.value("tpl_templateid").toInt(), 4);

    QString error;
    // An id that matches no row makes the update fail with a "no longer exists" message instead of
    // succeeding with nothing changed.
    QVERIFY(!TemplateStore::updateTemplate(id + 100, v, false, nullptr, &error));
    QVERIFY(error.contains(QStringLiteral("no longer exists")));
}

void tst_TemplateStore::deleteIsOneTransaction()
{
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("a"));
    const qint32 keep = f.addTemplate(0, 1);
    const qint32 doomed = f.addTemplate(0, 1);
    f.placeItem(keep, item);
    f.placeItem(doomed, item);

    // When the row cannot go, its placements stay too.
    f.refuse("refuse", "before delete", "tblTemplate", {}, "refused");
    QString error;
    QVERIFY(!TemplateStore::deleteTemplate(doomed, &error));
    QVERIFY(error.contains(QStringLiteral("refused")));
    QCOMPARE(itemsOf(doomed), QVector<qint32>{item});

    f.dropRefusal("refuse", "tblTemplate");
    QVERIFY(TemplateStore::deleteTemplate(doomed));
    QCOMPARE(f.count("tblTemplate", "tpl_id=?", {doomed}), 0);
    QVERIFY(itemsOf(doomed).isEmpty());
    QCOMPARE(itemsOf(keep), QVector<qint32>{item});
    // Deleting a template removes only its own placements. The other template's placement of the
    // shared item, and the item itself, stay.
    QCOMPARE(f.count("tblItem"), 1); // the item itself stays
}

void tst_TemplateStore::regroupChangesOneColumn()
{
    CatalogueFixture f;
    const qint32 acme = f.addClient(QStringLiteral("Acme"));
    const qint32 bolt = f.addClient(QStringLiteral("Bolt"));
    const qint32 id = f.addTemplate(acme, 1);
    f.exec(QStringLiteral("update tblTemplate set tpl_modifydate='2020-01-01'"));
    // With true the second argument sets the style column, and with false it sets the client
    // column. Each call changes only that column, and the old modification date shows that
    // regrouping does not touch it.
    QVERIFY(TemplateStore::mEditTemplate(id, 3, true));
    Recordset rs = OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {id});
    QCOMPARE(rs.value("tpl_templateid").toInt(), 3);
    QCOMPARE(rs.value("tpl_clientid").toInt(), acme);
    QVERIFY(TemplateStore::mEditTemplate(id, bolt, false));
    rs = OpenQuery(QStringLiteral("select * from tblTemplate where tpl_id=?"), {id});
    QCOMPARE(rs.value("tpl_templateid").toInt(), 3);
    QCOMPARE(rs.value("tpl_clientid").toInt(), bolt);
    QCOMPARE(rs.text("tpl_modifydate"), QStringLiteral("2020-01-01"));
}

void tst_TemplateStore::placingSingleItems_data()
{
    // Template A holds items 1 and 2, template B holds item 2.
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("from"); // "A" or "B"; unused for a copy
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("afterA");
    QTest::addColumn<QString>("afterB");
    // Item 1 is not in B, so it is appended after B's item 2.
    QTest::newRow("copy new") << false << 1 << ""
                              << "B" << true << "1 2"
                              << "2 1";
    // B already holds item 2, so no duplicate is added and changed stays false.
    QTest::newRow("copy held") << false << 2 << ""
                               << "B" << false << "1 2"
                               << "2";
    // A moved placement keeps its row, and with it its place in the order.
    QTest::newRow("move") << true << 1 << "A"
                          << "B" << true << "2"
                          << "1 2";
    // B already holds item 2, so the move does nothing and A keeps its placement.
    QTest::newRow("move onto holder") << true << 2 << "A"
                                      << "B" << false << "1 2"
                                      << "2";
    // B does not hold item 1, so there is nothing to move.
    QTest::newRow("move not held") << true << 1 << "B"
                                   << "A" << false << "1 2"
                                   << "2";
    QTest::newRow("move onto itself") << true << 1 << "A"
                                      << "A" << false << "1 2"
                                      << "2";
}

void tst_TemplateStore::placingSingleItems()
{
    QFETCH(bool, move);
    QFETCH(int, item);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, changed);
    QFETCH(QString, afterA);
    QFETCH(QString, afterB);
    CatalogueFixture f;
    // The leading 0 pads the array so the data column's 1 and 2 index it directly.
    const qint32 items[] = {0, f.addItem(1, "one"), f.addItem(1, "two")};
    const qint32 a = f.addTemplate(0, 1);
    const qint32 b = f.addTemplate(0, 1);
    f.placeItem(a, items[1]);
    f.placeItem(a, items[2]);
    f.placeItem(b, items[2]);
    auto tpl = [&](const QString &name) { return name == QLatin1String("A") ? a : b; };
    // It starts as the opposite of the expected value, so the check fails unless the call writes
    // the flag.
    bool didChange = !changed;
    if (move)
        QVERIFY(TemplateStore::mEditTemplateImage(items[item], tpl(from), tpl(to), &didChange));
    else
        QVERIFY(TemplateStore::mAddTemplateImage(items[item], tpl(to), &didChange));
    QCOMPARE(didChange, changed);
    auto shown = [&](qint32 tplId) {
        QStringList out;
        for (const qint32 id : itemsOf(tplId))
            out << QString::number(id == items[1] ? 1 : 2);
        return out.join(QLatin1Char(' '));
    };
    QCOMPARE(shown(a), afterA);
    QCOMPARE(shown(b), afterB);
}

void tst_TemplateStore::dropOfManyIsAllOrNothing()
{
    CatalogueFixture f;
    QVector<qint32> items;
    for (int i = 0; i < 5; ++i)
        items << f.addItem(1, QStringLiteral("item %1").arg(i));
    const qint32 a = f.addTemplate(0, 1);
    const qint32 b = f.addTemplate(0, 1);
    // It starts at -1 so that each call must write the count.
    int changed = -1;
    QVERIFY(TemplateStore::addItems(items.mid(0, 3), a, &changed));
    QCOMPARE(changed, 3);
    // Dropping the same three items again adds nothing and reports 0, and the order from the first
    // drop stays.
    QVERIFY(TemplateStore::addItems(items.mid(0, 3), a, &changed)); // the same drop again
    QCOMPARE(changed, 0);
    QCOMPARE(itemsOf(a), items.mid(0, 3));

    // A failure on the third entry leaves the first two unplaced as well.
    f.refuse("refuse", "before insert", "tblTemplateImage",
             QStringLiteral("new.tpi_itemid=%1").arg(items[4]), "refused");
    QString error;
    QVERIFY(!TemplateStore::addItems({items[0], items[3], items[4]}, b, &changed, &error));
    QVERIFY(itemsOf(b).isEmpty());
    // Moves update the existing placement rows, which is why an update trigger can stop them.
    // Refusing items[2], the third of three, must leave all three in a.
    f.refuse("refuseMove", "before update", "tblTemplateImage",
             QStringLiteral("new.tpi_itemid=%1").arg(items[2]), "refused");
    QVERIFY(!TemplateStore::moveItems(items.mid(0, 3), a, b, &changed, &error));
    QCOMPARE(itemsOf(a), items.mid(0, 3));
    f.dropRefusal("refuseMove", "tblTemplateImage");
    // The insert trigger from above is still in place, but it only affects inserts of items[4], so
    // this move goes through. It moves two placements and leaves a with items[1].
    QVERIFY(TemplateStore::moveItems({items[2], items[0]}, a, b, &changed));
    QCOMPARE(changed, 2);
    QCOMPARE(itemsOf(a), QVector<qint32>{items[1]});
}

void tst_TemplateStore::olderCatalogueGetsUniquePairs()
{
    // A team catalogue is created with the unique index already present, so only the file
    // catalogue can start without it.
    if (CatalogueFixture::onServer())
        QSKIP("a team catalogue is made with the index");
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("a"));
    const qint32 other = f.addItem(1, QStringLiteral("b"));
    const qint32 tpl = f.addTemplate(0, 1);
    // A catalogue from before pairs were kept unique, holding one pair three times.
    f.exec(QStringLiteral("drop index idx_template_image_pair"));
    for (const qint32 id : {item, other, item, item})
        f.placeItem(tpl, id);
    // Reopening runs the upgrade. It keeps the first copy of each pair, so item and other remain
    // in that order, recreates the index, and from then on a duplicate insert is refused.
    Database::close();
    QString error;
    QVERIFY2(Database::open(&error), qPrintable(error));

    QCOMPARE(itemsOf(tpl), (QVector<qint32>{item, other}));
    QCOMPARE(f.count("sqlite_master", "name='idx_template_image_pair'"), 1);
    QVERIFY(!Execute(QStringLiteral("insert into tblTemplateImage values (?, ?)"), {tpl, item}));
}

QTEST_GUILESS_MAIN(tst_TemplateStore)
#include "tst_templatestore.moc"
