// Times the list's clipboard through the real main window: 1,000 selected items with both
// pictures copied and pasted into another category, the copies cut and pasted back, and the
// delete of a category holding 5,000 items with their pictures. Each is set against a bare run
// of the same work (plain statements and file copies or deletes) in the same process.

#include "browser/CategoryTree.h"
#include "browser/ItemList.h"
#include "core/Catalogue.h"
#include "core/Command.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/ItemTransfer.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "mainwindow/frmMain.h"
#include "support/BenchReport.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

QVector<qint32> idsIn(qint32 catId, int limit)
{
    const Recordset rs = OpenQuery(
        QStringLiteral("select item_id from tblItem where item_catid=? order by item_id limit ?"),
        {catId, limit});
    QVector<qint32> ids;
    for (int i = 0; i < rs.recordCount(); ++i)
        ids.append(rs.value(i, 0).toInt());
    return ids;
}

qint32 newCategory(const QString &name)
{
    qint32 id = 0;
    Execute(QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (1, ?)"),
            {name}, nullptr, nullptr, &id);
    return id;
}

// Lists a category as a press on its node does, and selects the first `count` entries.
void listCategory(frmMain &main, qint32 catId, int count)
{
    CategoryTree *tree = main.tvCategroyView;
    tree->selectNode(tree->nodeByKey(QStringLiteral("C%1").arg(catId)));
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mMain::gstrListSql = QStringLiteral("select * from tblitem where item_catid=%1").arg(catId);
    main.mShowListView();
    main.mSetEditMenus();
    main.lvListView->clearSelection();
    for (int row = 0; row < count && row < main.lvListView->entryCount(); ++row)
        main.lvListView->setEntrySelected(row, true);
}

void bareCopy(const QVector<qint32> &ids, qint32 catId)
{
    Transaction t;
    QVector<QPair<qint32, qint32>> made;
    for (const qint32 id : ids) {
        qint32 newId = 0;
        Execute(QStringLiteral("insert into tblItem (item_code, item_name, item_catid) select "
                               "item_code, item_name, ? from tblItem where item_id=?"),
                {catId, id}, nullptr, nullptr, &newId);
        made.append({id, newId});
    }
    t.commit();
    for (const auto &m : made) {
        QFile::copy(PictureStore::largePath(m.first), PictureStore::largePath(m.second));
        QFile::copy(PictureStore::smallPath(m.first), PictureStore::smallPath(m.second));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = 3;
    const int copied = 1000;
    const int deleted = 5000;

    CatalogueOptions options;
    options.categories = 200;
    options.items = copied + 2 * runs * deleted;
    const Bench::TemporaryCatalogue catalogue(options);
    const GeneratedCatalogue &generated = catalogue.generated();
    const qint32 source = generated.bigCategoryId;
    // Large pictures: the real 304-pixel kind for the items copied; for the 30,000 items only
    // deleted a small file stands in, which costs a delete the same and spares gigabytes.
    QImage large(304, 304, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    const QVector<qint32> all = idsIn(source, options.items);
    for (int i = 0; i < all.size(); ++i) {
        if (i < copied)
            large.save(PictureStore::largePath(all.at(i)), "BMP");
        else
            QFile::copy(PictureStore::smallPath(all.at(i)), PictureStore::largePath(all.at(i)));
    }
    // Each run deletes its own category of 5,000 items; the bare runs have theirs.
    QVector<qint32> doomed, bareDoomed;
    for (int r = 0; r < 2 * runs; ++r) {
        const qint32 id = newCategory(QStringLiteral("Doomed %1").arg(r));
        (r < runs ? doomed : bareDoomed).append(id);
        ItemTransfer::mEditItemCategory(all.mid(copied + r * deleted, deleted), id);
    }
    const qint32 target = newCategory(QStringLiteral("Target"));
    const qint32 bareTarget = newCategory(QStringLiteral("Bare target"));

    frmMain main;
    Bench::showMainWindow(main, QSize(1280, 860));

    // Copy and paste: the copy command on 1,000 selected entries, then the paste into another
    // category, which refills the list with the new records.
    QVector<double> copyPaste, cutPaste;
    for (int r = 0; r < runs; ++r) {
        listCategory(main, source, copied);
        copyPaste.append(Bench::timeRuns(1, [&] {
                             main.mnuCopy->trigger();
                             listCategory(main, target, 0);
                             main.mnuPaste->trigger();
                             QApplication::processEvents();
                         }).first());
        // Cut the copies and paste them back.
        listCategory(main, target, copied);
        cutPaste.append(Bench::timeRuns(1, [&] {
                            main.mnuCut->trigger();
                            listCategory(main, source, 0);
                            main.mnuPaste->trigger();
                            QApplication::processEvents();
                        }).first());
    }
    const QVector<qint32> originals = idsIn(source, copied);
    const QVector<double> bareCopies =
        Bench::timeRuns(runs, [&] { bareCopy(originals, bareTarget); });
    const QVector<qint32> bareCopied = idsIn(bareTarget, copied);
    const QVector<double> bareMoves = Bench::timeRuns(runs, [&] {
        Transaction t;
        for (const qint32 id : bareCopied)
            Execute(QStringLiteral("update tblItem set item_catid=? where item_id=?"),
                    {source, id});
        t.commit();
    });
    Bench::reportAgainst("copy and paste 1,000 items with pictures", copyPaste, bareCopies, copied);
    Bench::reportAgainst("cut and paste them back", cutPaste, bareMoves, copied);

    QString error;
    QVector<double> deletes;
    for (int r = 0; r < runs; ++r)
        deletes.append(
            Bench::timeRuns(1, [&] { mMain::DeleteCategoryTree(doomed.at(r), &error); }).first());
    int bareRun = 0;
    const QVector<double> bareDeletes = Bench::timeRuns(runs, [&] {
        const QVector<qint32> ids = idsIn(bareDoomed.at(bareRun), deleted);
        Execute(QStringLiteral("delete from tblItem where item_catid=?"), {bareDoomed.at(bareRun)});
        Execute(QStringLiteral("delete from tblCategory where cat_id=?"), {bareDoomed.at(bareRun)});
        for (const qint32 id : ids) {
            QFile::remove(PictureStore::largePath(id));
            QFile::remove(PictureStore::smallPath(id));
        }
        ++bareRun;
    });
    Bench::reportAgainst("delete a category of 5,000 items with pictures", deletes, bareDeletes,
                         deleted);
    if (!error.isEmpty())
        std::fprintf(stderr, "delete: %s\n", qPrintable(error));
    main.hide();
    Database::close();
    return 0;
}
