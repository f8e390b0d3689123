/*
 * Checks that SearchCondition::build turns a keyword text, a field choice and a category id into a
 * SQL where-condition. Some cases compare the exact text against strings made by the local helpers
 * term and character. Others add items to a CatalogueFixture and run the condition through
 * OpenQuery, to show that keywords match literally and that a long pasted sentence still parses.
 * initTestCase_data adds one global row per catalogue home, so each test function runs once for
 * each home, and init switches to that home first.
 */
#include "core/Recordset.h"
#include "core/SearchCondition.h"
#include "support/CatalogueFixture.h"

#include <QtTest>

class tst_SearchCondition : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every case runs on a catalogue file and on a team catalogue.
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    // Runs before each test function and opens the home named by the current global data row, so
    // every case starts on the catalogue it is meant for.
    void init() { CatalogueFixture::chooseHome(); }
    void texts_data();
    void texts();
    void allFieldsSearchesEveryColumnInOrder();
    void categoryByName();
    void keywordsMatchLiterally_data();
    void keywordsMatchLiterally();
    void pastedSentenceSearches_data();
    void pastedSentenceSearches();
};

namespace
{

// Builds the expected text for one column with no escape clause, including the trailing blank. For
// example, term("item_code", "ab") gives "item_code Like '%ab%' ". It fits only keywords that need
// no escaping.
QString term(const QString &column, const QString &w)
{
    return column + QStringLiteral(" Like '%") + w + QStringLiteral("%' ");
}

// Joins the eight Character columns with " or ", in the order the built condition is expected to
// name them.
QString character(const QString &w)
{
    QStringList terms;
    for (const char *c : {"item_price", "item_UnitAmount", "item_spec", "item_weight", "item_stuff",
                          "item_outlook", "item_color", "item_annotate"})
        terms << term(QLatin1String(c), w);
    return terms.join(QStringLiteral(" or "));
}

} // namespace

void tst_SearchCondition::texts_data()
{
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("categoryId");
    QTest::addColumn<QString>("expected");

    // Each keyword becomes its own parenthesised group and the groups are joined by " or ", so "ab
    // cd" matches a row that holds either word.
    QTest::newRow("two keywords, Number")
        << "ab cd"
        << "Number" << 0
        << " (" + term("item_code", "ab") + ") " + " or  (" + term("item_code", "cd") + ") ";
    // A nonzero category wraps all keyword groups in one more pair of parentheses and ands them
    // with item_catid. Category 0 adds nothing, as the other rows show.
    QTest::newRow("Name in category 7")
        << "ab"
        << "Name" << 7
        << "(" + QStringLiteral(" (") + term("item_name", "ab") + ") " + ") and  (item_catid = 7) ";
    QTest::newRow("Character") << "ab"
                               << "Character" << 0 << " (" + character("ab") + ") ";
    // Keywords are split on single blanks, so "ab  cd" yields "ab", "" and "cd". The empty one
    // becomes Like '%%', which matches any non-null value.
    QTest::newRow("two blanks give an empty keyword")
        << "ab  cd"
        << "Name" << 0
        << " (" + term("item_name", "ab") + ") " + " or  (" + term("item_name", "") + ") " +
               " or  (" + term("item_name", "cd") + ") ";
    // A field choice the builder does not know yields an empty string rather than a condition.
    QTest::newRow("unknown field: no condition") << "ab"
                                                 << "Colour" << 0 << "";
    // A single quote is doubled so that it stays inside the SQL string literal.
    QTest::newRow("quote doubled") << "O'Neil"
                                   << "Name" << 0 << " (" + term("item_name", "O''Neil") + ") ";
    // Once % or _ appear, each is preceded by a backslash and " escape '\' " follows the literal.
    // Keywords without them keep the plain form that term builds.
    QTest::newRow("wildcards escaped")
        << "50%_off"
        << "Number" << 0 << " (item_code Like '%50\\%\\_off%' escape '\\' ) ";
    // When escaping is on, the backslash itself is doubled too, so "a\b%" becomes "a\\b\%".
    QTest::newRow("escape character escaped")
        << "a\\b%"
        << "Number" << 0 << " (item_code Like '%a\\\\b\\%%' escape '\\' ) ";
    // A backslash with no wildcard beside it brings no escape clause, so it stays single and is
    // taken literally by a plain Like.
    QTest::newRow("backslash alone is literal without escaping")
        << "a\\b"
        << "Number" << 0 << " (" + term("item_code", "a\\b") + ") ";
}

void tst_SearchCondition::texts()
{
    QFETCH(QString, keywords);
    QFETCH(QString, field);
    QFETCH(int, categoryId);
    QFETCH(QString, expected);
    // The comparison is on the exact string, so every blank and parenthesis counts.
    QCOMPARE(SearchCondition::build(keywords, field, categoryId), expected);
}

void tst_SearchCondition::allFieldsSearchesEveryColumnInOrder()
{
    // "All fields" puts five item columns and then all the Character columns into one single
    // group.
    const QString got =
        SearchCondition::build(QStringLiteral("x"), QStringLiteral("All fields"), 0);
    QStringList terms;
    for (const char *c :
         {"item_id", "item_code", "item_name", "item_createdate", "item_lastmodifydate"})
        terms << term(QLatin1String(c), QStringLiteral("x"));
    QCOMPARE(got, " (" + terms.join(QStringLiteral(" or ")) + " or " + character("x") + ") ");
}

// By name: the first category of that name; a name no category has searches everywhere.
void tst_SearchCondition::categoryByName()
{
    // mBuildSearchCondition takes a category by name instead of by id. Two categories here share
    // the name "Pens".
    CatalogueFixture f;
    const qint32 first = f.addCategory(1, QStringLiteral("Pens"));
    // The second "Pens" sits under a new "Office" category, so it is added after the first one and
    // lower in the tree.
    f.addCategory(f.addCategory(1, QStringLiteral("Office")), QStringLiteral("Pens"));
    const QString plain = SearchCondition::build(QStringLiteral("a"), QStringLiteral("Name"), 0);
    QCOMPARE(mBuildSearchCondition(QStringLiteral("a"), QStringLiteral("Name"),
                                   QStringLiteral("All category")),
             plain);
    // The name resolves to the "Pens" category that was added first, not to the nested one.
    QCOMPARE(
        mBuildSearchCondition(QStringLiteral("a"), QStringLiteral("Name"), QStringLiteral("Pens")),
        SearchCondition::build(QStringLiteral("a"), QStringLiteral("Name"), first));
    // An unknown name behaves like "All category" and adds no category term.
    QCOMPARE(
        mBuildSearchCondition(QStringLiteral("a"), QStringLiteral("Name"), QStringLiteral("Gone")),
        plain);
}

void tst_SearchCondition::keywordsMatchLiterally_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");
    // In each row, only the names listed must come back. The near misses "ONeil", "500 off" and
    // "axb" would also match if the quote were dropped or if % or _ acted as wildcards.
    QTest::newRow("quote") << "O'Neil" << QStringList{"O'Neil pen"};
    QTest::newRow("percent") << "50%" << QStringList{"50% off"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    QTest::newRow("backslash") << "c\\d" << QStringList{"c\\d"};
    // The quotes are doubled, so the whole text is searched as one literal string, and no item
    // holds it.
    QTest::newRow("injection") << "x' or '1'='1" << QStringList{};
    // The uppercase keyword still finds the lowercase "pen", because the database's Like is
    // case-blind for these letters.
    QTest::newRow("case ignored") << "PEN" << QStringList{"O'Neil pen"};
}

void tst_SearchCondition::keywordsMatchLiterally()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);
    CatalogueFixture f;
    for (const char *name : {"O'Neil pen", "ONeil", "50% off", "500 off", "a_b", "axb", "c\\d"})
        f.addItem(1, QString::fromUtf8(name));
    // The condition ends with a blank, and "order by" is appended right after it.
    const Recordset rs = OpenQuery(QStringLiteral("select item_name from tblitem where ") +
                                   SearchCondition::build(keyword, QStringLiteral("Name"), 0) +
                                   QStringLiteral("order by item_id"));
    // If the statement fails to parse, the database's error text is shown.
    QVERIFY2(rs.isValid(), qPrintable(rs.lastError().text()));
    QStringList names;
    for (int i = 0; i < rs.recordCount(); ++i)
        names << rs.value(i, 0).toString();
    QCOMPARE(names, expected);
}

void tst_SearchCondition::pastedSentenceSearches_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("categoryId");
    QTest::newRow("80 words") << 80 << 0;
    QTest::newRow("1500 words in a category") << 1500 << 2;
}

// Any number of keywords: the condition must stay within what the database can parse.
void tst_SearchCondition::pastedSentenceSearches()
{
    QFETCH(int, words);
    QFETCH(int, categoryId);
    CatalogueFixture f;
    const qint32 cat = f.addCategory(1, QStringLiteral("Pens"));
    // With a category requested, the new category must receive exactly that id so that the filter
    // selects the items added here. With 0, the check passes trivially.
    QCOMPARE(cat, categoryId ? categoryId : cat);
    f.addItem(cat, QStringLiteral("alpha0"));
    f.addItem(cat, QStringLiteral("zulu"));
    // Three items: the first word of the sentence, "zulu", which no keyword matches, and the last
    // word.
    f.addItem(cat, QStringLiteral("last") + QString::number(words - 1));
    QStringList sentence;
    // For 80 words the sentence is alpha0, w1 … w78, last79. Only the first and the last words
    // name items.
    for (int i = 0; i < words; ++i)
        sentence << (i == 0 ? QStringLiteral("alpha0") : QStringLiteral("w") + QString::number(i));
    sentence.last() = QStringLiteral("last") + QString::number(words - 1);

    // Searching "All fields" turns every word into a term per column, so 1500 words give many
    // thousands of Like terms in one statement.
    const Recordset rs =
        OpenQuery(QStringLiteral("select item_name from tblitem where ") +
                  SearchCondition::build(sentence.join(QLatin1Char(' ')),
                                         QStringLiteral("All fields"), categoryId) +
                  QStringLiteral("order by item_id"));
    QVERIFY2(rs.isValid(), qPrintable(rs.lastError().text()));
    // Exactly two rows: alpha0 and the last word, in id order. "zulu" must not be matched.
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.value(0, 0).toString(), QStringLiteral("alpha0"));
    QCOMPARE(rs.value(1, 0).toString(), sentence.last());
}

QTEST_GUILESS_MAIN(tst_SearchCondition)
#include "tst_searchcondition.moc"
