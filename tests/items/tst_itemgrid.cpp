#include "core/Database.h"
#include "core/Globals.h"
#include "items/ItemFields.h"
#include "items/frmItem.h"
#include "items/frmItemDetail.h"
#include "records/RecordGrid.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The item table over a few thousand items, in both homes: the grid reads its rows a block at a
// time as they are shown, and still acts on every row.
namespace
{

constexpr int kItems = 3000;
constexpr int kNameBox = 8;
constexpr int kNameColumn = 3;

// Opened and shown as the program shows it, its first screen painted.
struct OpenTable {
    OpenTable()
    {
        w.resize(900, 600);
        w.show();
        exposed = QTest::qWaitForWindowExposed(&w);
        QCoreApplication::processEvents();
    }
    frmItem w;
    bool exposed = false;
    RecordGrid *grid() const { return w.hfgGrid; }
    int blocksRead() const { return w.hfgGrid->listing()->blocksRead(); }
};

// Renames the item of the current row in the item editor and saves it.
void renameCurrent(frmItem &w, const QString &name, qint32 *openedWith)
{
    Modal::install([&](QDialog *dialog) {
        auto *editor = qobject_cast<frmItemDetail *>(dialog);
        *openedWith = mMain::glngItemId;
        editor->fields->setText(kNameBox, name);
        editor->cmdSaveExit_Click();
        return dialog->result();
    });
    w.mEdit();
    Modal::install({});
}

} // namespace

class tst_ItemGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("KELSAR")); }
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    void init() { CatalogueFixture::chooseHome(); }
    void firstScreenThenEveryRow();
    void editAndDeletePastFirstBlock();
    void changedBehindTheGrid_data();
    void changedBehindTheGrid();
    void followsAnotherDesk();
};

// The count and the first screen come before the other rows are read; the end, a sort and a
// search still reach every row.
void tst_ItemGrid::firstScreenThenEveryRow()
{
    CatalogueFixture f;
    const QVector<qint32> ids = f.addItems(1, kItems, false);
    ScriptedPrompts prompts;
    OpenTable t;
    QVERIFY(t.exposed);
    QCOMPARE(t.w.statusText(), QStringLiteral("Record count:%1").arg(kItems));
    QCOMPARE(t.grid()->rows(), kItems + 1);
    QCOMPARE(t.grid()->cell(1, kNameColumn), QStringLiteral("item 1"));
    QCOMPARE(t.blocksRead(), 1);
    QVERIFY(!t.grid()->listing()->isRead(kItems - 1));

    // Ctrl+End: the last record, and only the last block read for it.
    t.grid()->setFocus();
    QTest::keyClick(t.grid(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(t.grid()->currentRow(), kItems);
    QCOMPARE(t.grid()->cell(kItems, 0), QString::number(ids.last()));
    QCOMPARE(t.blocksRead(), 2);

    // Sorted in the statement: by name "item 999" is last, descending it is first.
    t.w.sortCommands[3]->trigger();
    QCOMPARE(t.grid()->cell(1, kNameColumn), QStringLiteral("item 1"));
    QCOMPARE(t.grid()->cell(2, kNameColumn), QStringLiteral("item 10"));
    QCOMPARE(t.grid()->cell(kItems, kNameColumn), QStringLiteral("item 999"));
    t.w.sortCommands[3]->trigger();
    QCOMPARE(t.grid()->cell(1, kNameColumn), QStringLiteral("item 999"));
    QCOMPARE(t.grid()->cell(kItems, kNameColumn), QStringLiteral("item 1"));
    // Blocks read from either end meet without a row twice or a row missed.
    QSet<QString> listed;
    for (int r = 1; r <= kItems; ++r)
        listed.insert(t.grid()->cell(r, 0));
    QCOMPARE(listed.size(), kItems);
    QVERIFY(!listed.contains(QString()));

    // A search over all of them, in the order chosen: "item 29", "item 290" to "item 299",
    // "item 2900" to "item 2999".
    t.w.txtSearch->setText(QStringLiteral("item 29"));
    t.w.cmdSearchCode_Click();
    QCOMPARE(t.w.statusText(), QStringLiteral("Record count:111"));
    QCOMPARE(t.grid()->cell(1, kNameColumn), QStringLiteral("item 2999"));
    QCOMPARE(t.grid()->cell(111, kNameColumn), QStringLiteral("item 29"));
    QVERIFY(prompts.asked.isEmpty());
}

// A record far down is edited and saved through the editor and comes back where it was, the
// selection and scroll position kept; a deletion there counts down without a reload.
void tst_ItemGrid::editAndDeletePastFirstBlock()
{
    CatalogueFixture f;
    const QVector<qint32> ids = f.addItems(1, kItems, false);
    ScriptedPrompts prompts;
    OpenTable t;
    QSignalSpy reloads(t.grid(), &RecordGrid::changedSinceFilled);
    const int row = 2500;
    t.grid()->setCurrentRow(row);
    t.grid()->scrollTo(t.grid()->model()->index(row - 1, 0));
    const int scrolled = t.grid()->verticalScrollBar()->value();
    qint32 openedWith = 0;
    renameCurrent(t.w, QStringLiteral("renamed far down"), &openedWith);
    QCOMPARE(openedWith, ids[row - 1]);
    QCOMPARE(f.count("tblItem", "item_name=? and item_rowversion=1", {"renamed far down"}), 1);
    QVERIFY(!mMain::gblnRefreshItemTable);
    QCOMPARE(t.grid()->currentRow(), row);
    QCOMPARE(t.grid()->verticalScrollBar()->value(), scrolled);
    QCOMPARE(t.grid()->cell(row, kNameColumn), QStringLiteral("renamed far down"));

    t.w.mDelete();
    QCOMPARE(f.count("tblItem", "item_id=?", {ids[row - 1]}), 0);
    QCOMPARE(t.w.statusText(), QStringLiteral("Record count:%1").arg(kItems - 1));
    QCOMPARE(t.grid()->currentRow(), row);
    QCOMPARE(t.grid()->cell(row, 0), QString::number(ids[row]));
    QCOMPARE(t.grid()->cell(kItems - 1, 0), QString::number(ids.last()));
    QCoreApplication::processEvents();
    QCOMPARE(reloads.count(), 0);       // its own deletion is not a change made elsewhere
    QVERIFY(prompts.asked.size() == 1); // "You sure delete?" only
}

// What another desk does between the first screen and a later block, and the record then
// current.
void tst_ItemGrid::changedBehindTheGrid_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shift");   // how far the current record moved
    QTest::addColumn<QString>("top"); // the names of the first rows after the reload
    QTest::newRow("deleted above") << "delete from tblItem where item_name='item 3'" << kItems - 1
                                   << -1 << "item 1,item 2,item 4,item 5";
    QTest::newRow("added") << "insert into tblItem (item_catid, item_name) values (1, 'late')"
                           << kItems + 1 << 0 << "item 1,item 2,item 3,item 4";
    // Same count, same keys: only the row version tells.
    QTest::newRow("renamed") << "update tblItem set item_name='item 3b', "
                                "item_rowversion=item_rowversion+1 where item_name='item 3'"
                             << kItems << 0 << "item 1,item 2,item 3b,item 4";
}

void tst_ItemGrid::changedBehindTheGrid()
{
    QFETCH(QString, change);
    QFETCH(int, count);
    QFETCH(int, shift);
    QFETCH(QString, top);
    CatalogueFixture f;
    const QVector<qint32> ids = f.addItems(1, kItems, false);
    ScriptedPrompts prompts;
    OpenTable t;
    QSignalSpy reloads(t.grid(), &RecordGrid::changedSinceFilled);
    t.grid()->setCurrentRow(300);
    f.exec(change);

    // A row of the next block would come from another list than the first screen's: none is
    // shown, and the grid is filled again whole.
    QCOMPARE(t.grid()->cell(1200, 0), QString());
    QVERIFY(reloads.wait(2000));
    QCoreApplication::processEvents();
    QCOMPARE(t.w.statusText(), QStringLiteral("Record count:%1").arg(count));
    QCOMPARE(t.grid()->rows(), count + 1);
    QCOMPARE(t.grid()->currentRow(), 300 + shift);
    QCOMPARE(t.grid()->cell(t.grid()->currentRow(), 0), QString::number(ids[299]));
    QStringList names;
    for (int r = 1; r <= 4; ++r)
        names << t.grid()->cell(r, kNameColumn);
    QCOMPARE(names.join(QLatin1Char(',')), top);
    QCOMPARE(t.grid()->cell(1200 + shift, 0), QString::number(ids[1199]));
    QCOMPARE(reloads.count(), 1);
    QVERIFY(prompts.asked.isEmpty());
}

// On a team catalogue the open table hears what another desk changes and reloads in place.
void tst_ItemGrid::followsAnotherDesk()
{
    if (!CatalogueFixture::onServer())
        QSKIP("a catalogue file has no other desks");
    CatalogueFixture f;
    const QVector<qint32> ids = f.addItems(1, kItems, false);
    ScriptedPrompts prompts;
    OpenTable t;
    t.grid()->setCurrentRow(2000);
    t.grid()->scrollTo(t.grid()->model()->index(1999, 0));
    const int scrolled = t.grid()->verticalScrollBar()->value();
    QTRY_VERIFY(t.grid()->listing()->isRead(1999)); // painted
    {
        QSqlDatabase other = Database::server().addConnection(QStringLiteral("desk2"));
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("delete from tblItem where item_id=%1").arg(ids[2])));
        QVERIFY(q.exec(QStringLiteral("update tblItem set item_name='renamed elsewhere', "
                                      "item_rowversion=item_rowversion+1 where item_id=%1")
                           .arg(ids[1999])));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desk2"));
    QTRY_COMPARE(t.w.statusText(), QStringLiteral("Record count:%1").arg(kItems - 1));
    // The same record current, one row up; the view where it was.
    QCOMPARE(t.grid()->currentRow(), 1999);
    QCOMPARE(t.grid()->cell(1999, kNameColumn), QStringLiteral("renamed elsewhere"));
    QCOMPARE(t.grid()->verticalScrollBar()->value(), scrolled);
    QVERIFY(prompts.asked.isEmpty());
}

QTEST_MAIN(tst_ItemGrid)
#include "tst_itemgrid.moc"
