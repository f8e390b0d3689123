/*
 * Tests CategoryStore's name checks, adding, renaming, reparenting and yes/no lookups against a
 * catalogue built by CatalogueFixture, once for each home the fixture adds. Each test builds its
 * categories through the fixture, calls CategoryStore directly, then reads tblCategory back
 * through the fixture's count or OpenQuery to confirm that a row changed or stayed. The lookups
 * report failure through a QString out-parameter, so a false answer and a failed query are told
 * apart by whether that string is empty.
 */
#include "core/CategoryStore.h"
#include "core/Recordset.h"
#include "support/CatalogueFixture.h"

#include <QtTest>

#include <functional>

using CategoryStore::NameCheck;

class tst_CategoryStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    // QtTest calls init before each test function for each row of initTestCase_data, so chooseHome
    // picks the home for the row that is running.
    void init() { CatalogueFixture::chooseHome(); }
    void checkName_data();
    void checkName();
    void addAndRename();
    void moveRefusesOwnSubtree_data();
    void moveRefusesOwnSubtree();
    void failedLookUpsAreNotNo();
};

void tst_CategoryStore::checkName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint32>("parent");
    QTest::addColumn<NameCheck>("expected");
    // Existing: "Tools" and "It's" under the root (1), "Parts" under Tools (2).
    QTest::newRow("ten characters") << QStringLiteral("abcdefghij") << 1 << NameCheck::Accepted;
    // The limit is ten characters: "abcdefghij" (10) is accepted and "abcdefghijk" (11) is too
    // long.
    QTest::newRow("eleven characters") << QStringLiteral("abcdefghijk") << 1 << NameCheck::TooLong;
    // Each of these characters is one QChar, so the length counts characters rather than encoded
    // bytes: 10 here is accepted.
    QTest::newRow("ten Chinese characters")
        << QStringLiteral("一二三四五六七八九十") << 1 << NameCheck::Accepted;
    QTest::newRow("eleven Chinese characters")
        << QStringLiteral("一二三四五六七八九十百") << 1 << NameCheck::TooLong;
    // Blanks are trimmed before the length check: 14 typed characters become 10, so the name is
    // accepted.
    QTest::newRow("blanks around ten")
        << QStringLiteral("  abcdefghij  ") << 1 << NameCheck::Accepted;
    QTest::newRow("blanks only") << QStringLiteral("   ") << 1 << NameCheck::Empty;
    // Matching ignores case and outer blanks: " tools " collides with "Tools" under the root.
    QTest::newRow("sibling, other case") << QStringLiteral(" tools ") << 1 << NameCheck::Exists;
    // Names need only be unique among the children of one parent.
    QTest::newRow("same name, other parent") << QStringLiteral("Parts") << 1 << NameCheck::Accepted;
    QTest::newRow("under its own parent") << QStringLiteral("Parts") << 2 << NameCheck::Exists;
    // The apostrophe must reach the query as data, so the existing "It's" is still found.
    QTest::newRow("quote in a name") << QStringLiteral("It's") << 1 << NameCheck::Exists;
    QTest::newRow("quote, new name") << QStringLiteral("O'Neil") << 1 << NameCheck::Accepted;
}

void tst_CategoryStore::checkName()
{
    QFETCH(QString, typed);
    QFETCH(qint32, parent);
    QFETCH(NameCheck, expected);
    CatalogueFixture f;
    // The root is id 1 and the first added category gets id 2, which the rows using parent 2 rely
    // on.
    QCOMPARE(f.addCategory(1, QStringLiteral("Tools")), 2);
    f.addCategory(2, QStringLiteral("Parts"));
    f.addCategory(1, QStringLiteral("It's"));
    QCOMPARE(CategoryStore::checkName(typed, parent), expected);
}

void tst_CategoryStore::addAndRename()
{
    CatalogueFixture f;
    // A deleted category with a higher id must not be mistaken for the new one.
    const qint32 gone = f.addCategory(1, QStringLiteral("Gone"));
    f.exec(QStringLiteral("delete from tblCategory where cat_id=?"), {gone});
    qint32 id = 0;
    QVERIFY(CategoryStore::addCategory(1, QStringLiteral("O'Neil"), &id));
    // A larger id shows that the deleted id was not handed out again.
    QVERIFY(id > gone);
    QCOMPARE(f.count(QStringLiteral("tblCategory"),
                     QStringLiteral("cat_id=? and cat_parentid=1 "
                                    "and cat_name=?"),
                     {id, QStringLiteral("O'Neil")}),
             1);

    bool found = false;
    // The return value reports whether the query ran; found reports whether a row matched.
    QVERIFY(CategoryStore::renameCategory(id, QStringLiteral("New"), &found));
    QVERIFY(found);
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_name='New'")), 1);
    // Renaming a missing id still succeeds as a query, but found is false and no row takes the
    // name.
    QVERIFY(CategoryStore::renameCategory(gone, QStringLiteral("X"), &found));
    QVERIFY(!found);
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_name='X'")), 0);
}

void tst_CategoryStore::moveRefusesOwnSubtree_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("parent");
    QTest::addColumn<bool>("accepted");
    // 1 root, 2 A, 3 A1 (under A), 4 A1a (under A1), 5 B
    QTest::newRow("onto a sibling") << 2 << 5 << true;
    QTest::newRow("onto the root") << 3 << 1 << true;
    QTest::newRow("onto its own parent") << 3 << 2 << true;
    // A move onto the category itself, or onto any descendant at any depth, would make a cycle and
    // is refused.
    QTest::newRow("onto itself") << 2 << 2 << false;
    QTest::newRow("onto its child") << 2 << 3 << false;
    QTest::newRow("onto its grandchild") << 2 << 4 << false;
}

void tst_CategoryStore::moveRefusesOwnSubtree()
{
    QFETCH(int, moved);
    QFETCH(int, parent);
    QFETCH(bool, accepted);
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 a1 = f.addCategory(a, QStringLiteral("A1"));
    f.addCategory(a1, QStringLiteral("A1a"));
    f.addCategory(1, QStringLiteral("B"));
    // The parent before the move is kept so that a refused move can be checked as leaving the row
    // unchanged.
    const int before = OpenQuery(QStringLiteral("select cat_parentid from tblCategory where "
                                                "cat_id=?"),
                                 {moved})
                           .value(0, 0)
                           .toInt();
    QString error;
    QCOMPARE(CategoryStore::mEditCategoryParent(moved, parent, &error), accepted);
    // An error is set exactly when the move is refused.
    QCOMPARE(error.isEmpty(), accepted);
    // For example, moving 2 onto 4 is refused, so the row with cat_id=2 must still have
    // cat_parentid=1.
    QCOMPARE(f.count(QStringLiteral("tblCategory"), QStringLiteral("cat_id=? and cat_parentid=?"),
                     {moved, accepted ? parent : before}),
             1);
}

void tst_CategoryStore::failedLookUpsAreNotNo()
{
    CatalogueFixture f;
    const qint32 a = f.addCategory(1, QStringLiteral("A"));
    const qint32 b = f.addCategory(1, QStringLiteral("B"));
    f.addItem(a, QStringLiteral("one"));
    QString error;
    QVERIFY(CategoryStore::exists(a, &error));
    QVERIFY(!CategoryStore::hasSubCategories(a, &error));
    QVERIFY(CategoryStore::hasItems(a, &error));
    QVERIFY(!CategoryStore::isInSubtree(b, a, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error)); // answers, not failures

    // With tblItem renamed, hasItems' query fails: it returns false, as a plain "no" would, but
    // its error names the missing table.
    f.exec(QStringLiteral("alter table tblItem rename to tblItemAway"));
    QVERIFY(!CategoryStore::hasItems(a, &error));
    QVERIFY2(CatalogueFixture::saysTableMissing(error), qPrintable(error));
    f.exec(QStringLiteral("alter table tblCategory rename to tblCategoryAway"));
    // Once tblCategory is gone, every lookup must return false with a missing-table error.
    for (const auto &lookUp : QVector<std::function<bool(QString *)>>{
             [&](QString *e) { return CategoryStore::exists(a, e); },
             [&](QString *e) { return CategoryStore::hasSubCategories(a, e); },
             [&](QString *e) { return CategoryStore::isInSubtree(b, a, e); },
             [&](QString *e) { return CategoryStore::mEditCategoryParent(a, b, e); }}) {
        // Clearing the error makes each message come from its own call.
        error.clear();
        QVERIFY(!lookUp(&error));
        QVERIFY2(CatalogueFixture::saysTableMissing(error), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(tst_CategoryStore)
#include "tst_categorystore.moc"
