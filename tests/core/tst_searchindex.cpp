/*
 * Checks that SearchIndex::searchItems answers a search from the full-text table tblItemSearch,
 * which triggers on tblItem keep in step, and lists the same items as the plain condition would.
 * When the keywords do not allow the index, it returns ListStatements::searchItems of the plain
 * condition unchanged. addItems fills a fixture with seeded random items, and compareSearches runs
 * many keyword texts, every field choice and two categories through both statements, comparing the
 * listed ids in order. Further cases check when the index is chosen, that it follows writes and
 * rollbacks, that Database::open builds a missing index with progress reports, that a stopped
 * build leaves no index, and the trigram indexes of a team catalogue.
 */
#include "core/Command.h"
#include "core/Database.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "core/SearchCondition.h"
#include "core/SearchIndex.h"
#include "support/CatalogueFixture.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace
{

// Pieces the generated items are made of: Chinese, Latin in both cases, quotes, % and _, and
// letters whose case only Unicode folds (the index folds them, the search's condition does not).
const QStringList &pieces()
{
    // A single blank, wildcard characters, quotes, Chinese runs that overlap one another, and
    // number-like and date-like texts give the keyword texts in compareSearches both hits and near
    // misses.
    static const QStringList all = {
        QStringLiteral("Red"),         QStringLiteral("red"),     QStringLiteral("RED"),
        QStringLiteral("Steel"),       QStringLiteral("O'Neil"),  QStringLiteral("50%"),
        QStringLiteral("500"),         QStringLiteral("a_b"),     QStringLiteral("axb"),
        QStringLiteral("\"big\""),     QStringLiteral("Ünïcode"), QStringLiteral("ünïcode"),
        QString::fromUtf8("红色"),     QString::fromUtf8("茶杯"), QString::fromUtf8("不锈钢"),
        QString::fromUtf8("红色茶杯"), QStringLiteral("2026-03"), QStringLiteral(" "),
        QStringLiteral("x"),           QStringLiteral("12.5"),
    };
    return all;
}

QString randomText(QRandomGenerator &random)
{
    QString text;
    // Between 0 and 3 pieces, so the text may be empty.
    const int n = random.bounded(4);
    for (int i = 0; i < n; ++i)
        text += pieces().at(random.bounded(pieces().size()));
    return text;
}

// Items whose every searched column holds a few pieces; some columns are null and some prices
// numbers, as an older catalogue may hold them.
void addItems(CatalogueFixture &f, qint32 otherCategory, int count, quint32 seed)
{
    // A fixed seed gives the same items on every run, so a failure can be repeated.
    QRandomGenerator random(seed);
    // All the writes go in one transaction, committed at the end so that the insert and update
    // triggers have run for every row.
    Transaction t;
    for (int i = 0; i < count; ++i) {
        // Items whose index is a multiple of 3 (0, 3, 6, …) go into otherCategory and the rest
        // into category 1, so both category filters have rows to choose from.
        const qint32 id = f.addItem(i % 3 ? 1 : otherCategory, randomText(random));
        QVariantList values;
        // Eight values, one for each of the first eight columns in the update below. Each value is
        // null with a chance of 1 in 10.
        for (int c = 0; c < 8; ++c)
            values << (random.bounded(10) == 0 ? QVariant() : QVariant(randomText(random)));
        // About one item in five stores a numeric price, such as 12.5 for i = 0 and 13.5 for i =
        // 1, which the keyword "12.5" must still find as text.
        if (random.bounded(5) == 0)
            values[0] = 12.5 + i;
        // The ninth value fills item_code and the tenth is the id for the where clause.
        values << randomText(random) << id;
        f.exec(QStringLiteral("update tblItem set item_price=?, item_UnitAmount=?, item_spec=?, "
                              "item_weight=?, item_stuff=?, item_outlook=?, item_color=?, "
                              "item_annotate=?, item_code=? where item_id=?"),
               values);
    }
    QVERIFY(t.commit());
}

// The ids the list statement of a search lists, in its order.
QList<qint32> listed(const QString &statement)
{
    // The statement is reshaped by ListStatements::shownColumns, and column 0 of each row is read
    // as the item id.
    const Recordset rs = OpenQuery(ListStatements::shownColumns(statement, true));
    // A failing statement prints a warning and gives an empty list. The comparison then shows the
    // mismatch instead of the test stopping here.
    if (!rs.isValid())
        qWarning("%s", qPrintable(rs.lastError().text()));
    QList<qint32> ids;
    for (int i = 0; i < rs.recordCount(); ++i)
        ids << rs.value(i, 0).toInt();
    return ids;
}

// Every search of the table answered from the index lists what the plain condition lists, or
// what `reference` makes of that condition.
void compareSearches(
    qint32 otherCategory, const std::function<QString(const QString &)> &reference =
                              [](const QString &plain) { return plain; })
{
    // The texts mix case, quotes, wildcards, Unicode letters in both cases, Chinese substrings, a
    // date, a number, an empty keyword from a double blank, and texts no item holds.
    const QStringList keywordTexts = {
        QStringLiteral("red"),        QStringLiteral("RED steel"),
        QStringLiteral("o'neil"),     QStringLiteral("50%"),
        QStringLiteral("a_b"),        QStringLiteral("\"big\""),
        QStringLiteral("ünïcode"),    QStringLiteral("ÜNÏCODE"),
        QString::fromUtf8("红色茶"),  QString::fromUtf8("茶杯 不锈钢"),
        QStringLiteral("2026-03-14"), QStringLiteral("12.5"),
        QStringLiteral("dRe"),        QStringLiteral("nothing here"),
        QStringLiteral("'%_"),        QStringLiteral("red x"),
        QStringLiteral("red  steel"), QStringLiteral("ed5"),
    };
    for (const QString &keywords : keywordTexts) {
        for (const QString &field : SearchCondition::fieldChoices()) {
            for (const qint32 category : {qint32(0), otherCategory}) {
                // For each combination, the plain condition is built first and the index statement
                // is derived from it. The expected ids come from the plain list statement, after
                // `reference` has rewritten the condition.
                const QString plain = SearchCondition::build(keywords, field, category);
                const QString indexed = SearchIndex::searchItems(plain, keywords, field);
                const QList<qint32> expected =
                    listed(ListStatements::searchItems(reference(plain)));
                QCOMPARE(listed(indexed), expected);
            }
        }
    }
}

bool indexIsWhole()
{
    QSqlQuery q(Database::connection());
    // This insert asks the SQLite FTS5 table to check itself. The check compares the index against
    // its content table, and the exec fails if they differ.
    return q.exec(QStringLiteral(
        "insert into tblItemSearch (tblItemSearch, rank) values ('integrity-check', 1)"));
}

bool hasIndex()
{
    QSqlQuery q(Database::connection());
    // True only when a schema entry named tblItemSearch exists.
    return q.exec(QStringLiteral("select 1 from sqlite_master where name='tblItemSearch'")) &&
           q.next();
}

} // namespace

class tst_SearchIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersAsThePlainCondition();
    void whenTheIndexIsUsed_data();
    void whenTheIndexIsUsed();
    void followsEveryWrite();
    void olderCatalogueIsIndexedOnOpen();
    void stoppedIndexingChangesNothing();
    void teamCatalogueAnswersFromItsTrigramIndexes();
};

void tst_SearchIndex::answersAsThePlainCondition()
{
    CatalogueFixture f;
    const qint32 other = f.addCategory(1, QStringLiteral("Other"));
    // 600 items with seed 25, so the comparison covers a mix of texts in both categories.
    addItems(f, other, 600, 25);
    compareSearches(other);
}

void tst_SearchIndex::whenTheIndexIsUsed_data()
{
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("indexed");
    // "indexed" means that the statement differs from the plain list statement. That happens only
    // when every keyword is at least three characters long and the field is known.
    QTest::newRow("three characters") << "red"
                                      << "All fields" << true;
    QTest::newRow("three chinese characters") << QString::fromUtf8("红色茶") << "Name" << true;
    QTest::newRow("two characters") << "re"
                                    << "All fields" << false;
    QTest::newRow("one short among long") << "steel re"
                                          << "Number" << false;
    QTest::newRow("empty keyword from two blanks") << "red  steel"
                                                   << "Name" << false;
    // The keyword holds two characters but three UTF-16 units. It must count as too short, so
    // characters are counted rather than units.
    QTest::newRow("surrogate pair is one character")
        << QString::fromUtf8("a\xF0\x9F\x98\x80") << "Name" << false;
    // An unknown field gives an empty plain condition, and so there is nothing to index.
    QTest::newRow("unknown field") << "red"
                                   << "Colour" << false;
}

void tst_SearchIndex::whenTheIndexIsUsed()
{
    QFETCH(QString, keywords);
    QFETCH(QString, field);
    QFETCH(bool, indexed);
    CatalogueFixture f;
    const QString plain = SearchCondition::build(keywords, field, 0);
    const QString statement = SearchIndex::searchItems(plain, keywords, field);
    QCOMPARE(statement != ListStatements::searchItems(plain), indexed);
    // The plain condition stays at the end of the statement. When the index is used, a closing
    // parenthesis follows it, so the index statement encloses the plain condition.
    QVERIFY(statement.endsWith(plain + (indexed ? QStringLiteral(")") : QString())));
}

// Inserts, changes, deletes and a change rolled back: the index stays in step with the items.
void tst_SearchIndex::followsEveryWrite()
{
    CatalogueFixture f;
    const qint32 other = f.addCategory(1, QStringLiteral("Other"));
    addItems(f, other, 200, 7);
    // Every fourth item gets "RED" appended to its name and a null annotation. That exercises both
    // the update trigger and a column becoming null.
    f.exec(QStringLiteral("update tblItem set item_name=item_name || 'RED', "
                          "item_annotate=null where item_id % 4 = 0"));
    // Every fifth item moves to the other category, which the index must follow for category
    // searches.
    f.exec(QStringLiteral("update tblItem set item_catid=? where item_id % 5 = 0"), {other});
    f.exec(QStringLiteral("delete from tblItem where item_id % 7 = 0"));
    {
        // Both the update and the delete inside this block are rolled back, and the index must
        // roll back with them.
        Transaction t;
        f.exec(QStringLiteral("update tblItem set item_spec='rolled back steel'"));
        f.exec(QStringLiteral("delete from tblItem where item_id % 3 = 0"));
        // t goes out of scope uncommitted
    }
    QVERIFY(indexIsWhole());
    compareSearches(other);
    // No item may list for "rolled back", because the spec update that wrote it was undone.
    QCOMPARE(
        listed(SearchIndex::searchItems(
            SearchCondition::build(QStringLiteral("rolled back"), QStringLiteral("Character"), 0),
            QStringLiteral("rolled back"), QStringLiteral("Character"))),
        QList<qint32>());
}

void tst_SearchIndex::olderCatalogueIsIndexedOnOpen()
{
    CatalogueFixture f;
    const qint32 other = f.addCategory(1, QStringLiteral("Other"));
    // 4500 items, enough for the build on open to report progress at least three times, as checked
    // below.
    addItems(f, other, 4500, 11);
    // As a catalogue made before the index: no index and no triggers.
    for (const char *drop : {"drop trigger trgItemSearchInsert", "drop trigger trgItemSearchDelete",
                             "drop trigger trgItemSearchUpdate", "drop table tblItemSearch"})
        f.exec(QString::fromLatin1(drop));
    // With the index table dropped, the index is reported as not available.
    QVERIFY(!SearchIndex::available());
    Database::close();

    QList<QPair<int, int>> steps;
    QString error;
    // The progress callback records each (done, total) pair and returns true to let the build go
    // on.
    QVERIFY2(Database::open(&error,
                            [&](int done, int total) {
                                steps.append({done, total});
                                return true;
                            }),
             qPrintable(error));
    QVERIFY(SearchIndex::available());
    QVERIFY(indexIsWhole());
    QVERIFY(steps.size() >= 3);
    // The first report is (0, number of items) and the last is (total, total). For example, with
    // 4500 items it starts at (0, 4500) and ends at (4500, 4500).
    QCOMPARE(steps.first(), qMakePair(0, f.count(QStringLiteral("tblItem"))));
    QCOMPARE(steps.last(), qMakePair(steps.first().second, steps.first().second));
    compareSearches(other);
    // Opened again, it is left as it is.
    Database::close();
    steps.clear();
    // A catalogue that already has its index is opened without any progress reports.
    QVERIFY(Database::open(&error, [&](int done, int total) {
        steps.append({done, total});
        return true;
    }));
    QVERIFY(steps.isEmpty());
}

void tst_SearchIndex::stoppedIndexingChangesNothing()
{
    CatalogueFixture f;
    addItems(f, 1, 3000, 3);
    for (const char *drop : {"drop trigger trgItemSearchInsert", "drop trigger trgItemSearchDelete",
                             "drop trigger trgItemSearchUpdate", "drop table tblItemSearch"})
        f.exec(QString::fromLatin1(drop));
    Database::close();
    QString error;
    // The callback lets only the first report through. Its false answer at the next report stops
    // the build, yet the open must still succeed.
    QVERIFY2(Database::open(&error, [](int done, int) { return done == 0; }), qPrintable(error));
    // A stopped build leaves no index table behind.
    QVERIFY(!hasIndex());
    const QString plain = SearchCondition::build(QStringLiteral("red"), QStringLiteral("Name"), 0);
    // Without the index, searchItems returns the plain list statement unchanged.
    QCOMPARE(SearchIndex::searchItems(plain, QStringLiteral("red"), QStringLiteral("Name")),
             ListStatements::searchItems(plain));
    // The plain search still finds items, so stopping the build did not remove any data.
    QVERIFY(!listed(ListStatements::searchItems(plain)).isEmpty());
    // Items can still be written without the index.
    f.addItem(1, QStringLiteral("after"));
}

// A team catalogue's search compares the columns as text by ILIKE, which its trigram indexes
// answer: it lists what LIKE on the case-blind columns lists, and the indexes can answer it.
void tst_SearchIndex::teamCatalogueAnswersFromItsTrigramIndexes()
{
    // Without a server, the test returns at once and counts as passed.
    if (!CatalogueFixture::serverReady())
        return;
    // The fixture opens a team catalogue on the server.
    CatalogueFixture f(true);
    QVERIFY(f.isOpen());
    const int columns = SearchCondition::columnsFor(QStringLiteral("All fields")).size();
    // One search index for each column "All fields" searches. The underscores in the pattern are
    // escaped with a backslash so they match literally in PostgreSQL's LIKE.
    QCOMPARE(f.count(QStringLiteral("pg_indexes"),
                     QStringLiteral("schemaname = current_schema() and indexname like ?"),
                     {QStringLiteral("idx\\_item\\_search\\_%")}),
             columns);
    const qint32 other = f.addCategory(1, QStringLiteral("Other"));
    addItems(f, other, 300, 31);
    // The reference turns each "(...)::text Ilike" into "(...) Like", comparing on the columns as
    // they are. The ids listed from the index statement must equal what that gives.
    compareSearches(other, [](const QString &plain) {
        QString caseBlind = plain;
        return caseBlind.replace(QStringLiteral(")::text Ilike "), QStringLiteral(") Like "));
    });

    // The planner may read a small table whole; told not to, it reads the indexes.
    const QString keywords = QStringLiteral("red steel 2026");
    const QString statement =
        SearchIndex::searchItems(SearchCondition::build(keywords, QStringLiteral("All fields"), 0),
                                 keywords, QStringLiteral("All fields"));
    QSqlQuery q(Database::connection());
    // With sequential scans switched off, the planner picks an index wherever one can answer the
    // query, and the reset afterwards restores normal planning on this connection.
    QVERIFY(q.exec(QStringLiteral("set enable_seqscan = off")));
    QVERIFY2(q.exec(QStringLiteral("explain ") + statement), qPrintable(q.lastError().text()));
    QString plan;
    while (q.next())
        plan += q.value(0).toString() + QLatin1Char('\n');
    QVERIFY(q.exec(QStringLiteral("reset enable_seqscan")));
    // The plan text must name the index on item_name.
    QVERIFY2(plan.contains(QStringLiteral("idx_item_search_item_name")), qPrintable(plan));
}

QTEST_GUILESS_MAIN(tst_SearchIndex)
#include "tst_searchindex.moc"
