#include "browser/CategoryEditor.h"
#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "browser/ListClipboard.h"
#include "core/Catalogue.h"
#include "core/DataFolder.h"
#include "core/Globals.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedPrompts.h"
#include "templates/TemplateTree.h"
#include "ui/DragState.h"
#include "ui/WorkProgress.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace
{

// Enough items that the work runs through many turns of the event loop.
constexpr int kItems = 3000;

enum Kind { Delete, DeleteCategory, Paste, DropOnCategory, CopyOntoCategory, DropOnTemplate };

// Category A holds kItems items with pictures and three sub-categories of one item each; B and
// the template are empty. The panes are wired as the main window wires them.
struct Desk {
    CatalogueFixture f;
    ScriptedPrompts prompts;
    qint32 a = 0, b = 0, tpl = 0;
    QVector<qint32> items;

    QWidget window;
    DragState drag;
    CategoryTree *tree;
    CategoryEditor *editor;
    ItemList *list;
    ListClipboard *clipboard;
    TemplateTree *templates;
    QString status;

    Desk()
    {
        a = f.addCategory(1, QStringLiteral("A"));
        b = f.addCategory(1, QStringLiteral("B"));
        for (const char *name : {"A1", "A2", "A3"})
            f.addItem(f.addCategory(a, QString::fromLatin1(name)), QStringLiteral("x"), true);
        items = f.addItems(a, kItems, true);
        tpl = f.addTemplate(0, 1, QStringLiteral("T"));

        auto *layout = new QHBoxLayout(&window);
        tree = new CategoryTree(&drag, &window);
        editor = new CategoryEditor(tree);
        list = new ItemList(&drag, &window);
        clipboard = new ListClipboard(list, &window);
        templates = new TemplateTree(&drag, &window);
        layout->addWidget(tree);
        layout->addWidget(list);
        layout->addWidget(templates);
        const auto refill = [this] { list->mShowListView(nullptr); };
        QObject::connect(tree, &CategoryTree::listRequested, refill);
        QObject::connect(tree, &CategoryTree::listRefillRequested, refill);
        QObject::connect(clipboard, &ListClipboard::listRefillRequested, refill);
        QObject::connect(templates, &TemplateTree::listRequested, refill);
        const auto showStatus = [this](const QString &text) { status = text; };
        QObject::connect(list, &ItemList::statusMessage, showStatus);
        QObject::connect(tree, &CategoryTree::statusMessage, showStatus);
        QObject::connect(templates, &TemplateTree::statusMessage, showStatus);
        drag.beginDrag = [](QWidget *, const QPixmap &) {};
        window.resize(900, 500);
        tree->showTreeView();
        tree->expandAll();
        templates->showTemplateView();
        templates->expandAll();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        press(a);
        list->selectAll();
        QCOMPARE(list->selectedItemIds().size(), kItems);
    }

    void press(qint32 catId)
    {
        QTreeWidgetItem *node = tree->nodeByKey(QStringLiteral("C%1").arg(catId));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    }

    // The drag events of a drag of the list's entries with `button` onto category `catId`.
    void dropOnCategory(qint32 catId, int button)
    {
        drag.mstrDragSource = DragSource::kList;
        drag.mintDragButton = button;
        QMimeData data;
        data.setData(QString::fromLatin1(DragState::mimeType()), DragSource::kList.toUtf8());
        const QPoint p =
            tree->visualItemRect(tree->nodeByKey(QStringLiteral("C%1").arg(catId))).center();
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(p, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(p, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(p), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
    }

    // What comes before the work itself: a paste needs a filled clipboard and its target listed.
    void prepare(Kind kind)
    {
        if (kind == Paste) {
            clipboard->copy();
            press(b);
        } else if (kind == CopyOntoCategory) { // a right-button drag asks Move or Copy first
            dropOnCategory(b, 2);
            QTRY_VERIFY(tree->mnuCtvDragMenu->isVisible());
            tree->mnuCtvDragMenu->hide();
        }
    }

    void run(Kind kind)
    {
        switch (kind) {
        case Delete:
            clipboard->deleteSelected();
            break;
        case DeleteCategory:
            editor->mnuTvDelete_Click();
            break;
        case Paste:
            clipboard->paste();
            break;
        case DropOnCategory:
            dropOnCategory(b, 1);
            break;
        case CopyOntoCategory:
            tree->mnuCtvCopyHere->trigger();
            break;
        case DropOnTemplate:
            drag.mstrDragSource = DragSource::kList;
            drag.mintDragButton = 1;
            QVERIFY(templates->dragOver(templates->nodeByKey(QStringLiteral("T%1").arg(tpl))));
            templates->drop();
            break;
        }
    }

    QString everything() const { return f.everyRow() + f.everyFile(); }

    int itemsIn(qint32 catId) const
    {
        return f.count(QStringLiteral("tblItem"), QStringLiteral("item_catid=?"), {catId});
    }
    // Every file in the picture folders, also any left staged or set aside.
    int pictureFiles() const
    {
        const QDir::Filters kAll = QDir::Files | QDir::Hidden;
        return QDir(f.folder() + QStringLiteral("/bPicture")).entryList(kAll).size() +
               QDir(f.folder() + QStringLiteral("/sPicture")).entryList(kAll).size();
    }
};

void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cancelAt"); // a step before the commit, with work done before it
    QTest::newRow("delete items") << int(Delete) << kItems / 2;
    QTest::newRow("delete category") << int(DeleteCategory) << 2;       // of A and its three
    QTest::newRow("paste copies") << int(Paste) << kItems + kItems / 2; // pictures half staged
    QTest::newRow("drop onto category") << int(DropOnCategory) << kItems / 2;
    QTest::newRow("copy onto category") << int(CopyOntoCategory) << kItems + kItems / 2;
    QTest::newRow("drop onto template") << int(DropOnTemplate) << kItems / 2;
}

} // namespace

class tst_BulkWork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { WorkProgress::setAnswer(nullptr); }
    void windowIsServedDuringWork_data() { addKinds(); }
    void windowIsServedDuringWork();
    void cancelChangesNothing_data() { addKinds(); }
    void cancelChangesNothing();
    void uncancelledRunDoesItAll_data() { addKinds(); }
    void uncancelledRunDoesItAll();
    void cancelTooLateFinishes();
};

// A timer started before the work fires while it runs: the event loop turns, the window is
// painted and Cancel can be pressed.
void tst_BulkWork::windowIsServedDuringWork()
{
    QFETCH(int, kind);
    Desk d;
    bool fired = false;
    bool firedDuringWork = false;
    int steps = 0;
    WorkProgress::setAnswer([&](int, int) {
        ++steps;
        firedDuringWork = firedDuringWork || fired;
        QThread::usleep(50); // a slow disk: the work takes long enough to need the loop
        return true;
    });
    d.prepare(Kind(kind));
    QTimer::singleShot(0, [&] { fired = true; });
    d.run(Kind(kind));
    QVERIFY2(steps > 0, "the work reported no progress");
    QVERIFY(firedDuringWork);
}

void tst_BulkWork::cancelChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(int, cancelAt);
    Desk d;
    d.prepare(Kind(kind));
    const QString before = d.everything();
    int answered = 0;
    WorkProgress::setAnswer([&](int done, int) {
        ++answered;
        return done < cancelAt;
    });
    d.run(Kind(kind));
    QVERIFY(answered > cancelAt);
    QCOMPARE(d.everything(), before);
    QCOMPARE(d.status, QStringLiteral("Cancelled: nothing was changed."));
    QVERIFY2(d.prompts.asked.size() <= 1, qPrintable(d.prompts.texts().join(QLatin1Char('|'))));
}

void tst_BulkWork::uncancelledRunDoesItAll()
{
    QFETCH(int, kind);
    Desk d;
    d.prepare(Kind(kind));
    d.run(Kind(kind));
    QCOMPARE(d.prompts.asked.size(), kind == Delete || kind == DeleteCategory ? 1 : 0);
    switch (Kind(kind)) {
    case Delete:
        QCOMPARE(d.itemsIn(d.a), 0);
        QCOMPARE(d.pictureFiles(), 2 * 3);
        break;
    case DeleteCategory:
        QCOMPARE(d.f.count(QStringLiteral("tblItem")), 0);
        QCOMPARE(d.f.count(QStringLiteral("tblCategory")), 2); // the root and B
        QCOMPARE(d.pictureFiles(), 0);
        break;
    case DropOnCategory:
        QCOMPARE(d.itemsIn(d.a), 0);
        QCOMPARE(d.itemsIn(d.b), kItems);
        break;
    case Paste:
    case CopyOntoCategory:
        QCOMPARE(d.itemsIn(d.a), kItems);
        QCOMPARE(d.itemsIn(d.b), kItems);
        QCOMPARE(d.pictureFiles(), 2 * (2 * kItems + 3));
        break;
    case DropOnTemplate:
        QCOMPARE(
            d.f.count(QStringLiteral("tblTemplateImage"), QStringLiteral("tpi_tplid=?"), {d.tpl}),
            kItems);
        break;
    }
}

// A Cancel pressed once the rows have committed comes too late: the picture files are finished
// and the delete is whole.
void tst_BulkWork::cancelTooLateFinishes()
{
    Desk d;
    bool cancelled = false;
    bool fired = false;
    bool firedAfterCancel = false;
    WorkProgress::setAnswer([&](int done, int total) {
        firedAfterCancel = firedAfterCancel || fired;
        if (!cancelled && done >= total - 1000) { // while the picture files are removed
            cancelled = true;
            QTimer::singleShot(0, [&] { fired = true; });
        }
        QThread::usleep(50);
        return !cancelled;
    });
    d.run(Delete);
    QVERIFY(firedAfterCancel); // the window is still served while the work finishes
    QCOMPARE(d.itemsIn(d.a), 0);
    QCOMPARE(d.pictureFiles(), 2 * 3);
    QCOMPARE(d.f.count(QStringLiteral("tblItem")), 3);
    QVERIFY(d.status != QStringLiteral("Cancelled: nothing was changed."));
}

QTEST_MAIN(tst_BulkWork)
#include "tst_bulkwork.moc"
