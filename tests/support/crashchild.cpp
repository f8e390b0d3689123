// The child process of the crash tests: one catalogue change, run on a data folder and killed at
// the moment the test chooses (see KillPoints.cpp), or a holder of the catalogue's lock.
//
//   crashchild KILL_AT DATA_DIR paste TARGET_CATEGORY      the clipboard pasted into a category
//   crashchild KILL_AT DATA_DIR drag TARGET_CATEGORY ID... items copied by a drop
//   crashchild KILL_AT DATA_DIR save ITEM_ID               a save with a new picture (0: new item)
//   crashchild KILL_AT DATA_DIR deletecategory CATEGORY     a category deleted with its items
//   crashchild KILL_AT DATA_DIR deleteitems ID...           items deleted from the list
//   crashchild KILL_AT DATA_DIR start                       only the start itself
//   crashchild - FILE spill SQL COUNT   SQL run COUNT times in one transaction, then waits
//   crashchild - FILE hold              the file's write lock taken and held
//
// KILL_AT -1 runs the change through. The child prints "done" when the change returned, "ready"
// or "held" when it is waiting to be killed.

#include "core/Catalogue.h"
#include "core/ClipboardStore.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/ItemStore.h"
#include "core/ItemTransfer.h"
#include "core/Recordset.h"
#include "core/Thumbnail.h"

#include <QCoreApplication>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

extern "C" void killPointsArm(long callsBeforeKill);
extern "C" void killPointsDisarm();

namespace
{

QVector<qint32> ids(const QStringList &arguments)
{
    QVector<qint32> result;
    for (const QString &a : arguments)
        result.append(a.toInt());
    return result;
}

bool save(qint32 itemId, QString *error)
{
    ItemStore::Values values;
    if (itemId == 0) {
        values.insert(QStringLiteral("item_catid"), QStringLiteral("1"));
        values.insert(QStringLiteral("item_name"), QStringLiteral("new"));
        values.insert(QStringLiteral("item_code"), QStringLiteral("C-new"));
    } else {
        const Recordset rs =
            OpenQuery(QStringLiteral("select * from tblItem where item_id=?"), {itemId});
        for (const QString &column : ItemStore::columns())
            values.insert(column, rs.text(column));
        // Every column the change touches tells the edited row from the stored one.
        values.insert(QStringLiteral("item_name"), QStringLiteral("edited"));
        values[QStringLiteral("item_code")] += QStringLiteral(" edited");
    }
    ItemStore::PicturePair pictures{
        QImage(304, 304, QImage::Format_RGB32), QImage(64, 64, QImage::Format_RGB32), {}};
    pictures.large.fill(Qt::green);
    pictures.small.fill(Qt::green);
    QImage photo(Thumbnail::kDecodeSide, 800, QImage::Format_RGB32);
    photo.fill(Qt::green);
    pictures.print = Thumbnail::printCopy(photo, true);
    const ItemStore::SaveResult result =
        ItemStore::saveItem(itemId, values, &pictures, QStringLiteral("2026-03-14"));
    *error = result.error;
    return result.saved();
}

bool change(const QString &what, const QStringList &arguments, QString *error)
{
    if (what == QLatin1String("paste")) {
        QVector<ClipboardStore::Entry> entries;
        ClipboardStore::CategoryPaste plan;
        const qint32 target = arguments.value(0).toInt();
        return ClipboardStore::read(&entries, error) &&
               ClipboardStore::planCategoryPaste(entries, target, &plan, error) &&
               ClipboardStore::applyCategoryPaste(plan, target, nullptr, error);
    }
    if (what == QLatin1String("drag"))
        return ItemTransfer::mAddItemCategory(ids(arguments.mid(1)), arguments.value(0).toInt(),
                                              nullptr, error);
    if (what == QLatin1String("save"))
        return save(arguments.value(0).toInt(), error);
    if (what == QLatin1String("deletecategory"))
        return mMain::DeleteCategoryTree(arguments.value(0).toInt(), error);
    if (what == QLatin1String("deleteitems"))
        return ItemTransfer::deleteItems(ids(arguments), error);
    *error = QStringLiteral("unknown change ") + what;
    return false;
}

// Runs on a plain connection of its own: the file need not be a catalogue.
int onFile(const QString &file, const QString &what, const QStringList &arguments)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(file);
    QSqlQuery q(db);
    if (!db.open())
        return 3;
    if (what == QLatin1String("hold")) {
        if (!q.exec(QStringLiteral("begin exclusive")))
            return 3;
        std::puts("held");
    } else {
        // A small cache: the change spills into the file long before it commits, as a large
        // one does.
        q.exec(QStringLiteral("pragma cache_size=8"));
        db.transaction();
        const int count = arguments.value(1).toInt();
        for (int i = 0; i < count; ++i)
            if (!q.exec(arguments.value(0)))
                return 3;
        std::puts("ready");
    }
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    if (args.at(1) == QLatin1String("-"))
        return onFile(args.at(2), args.at(3), args.mid(4));

    QString error;
    // The catalogue is opened as the program opens it, before anything is armed.
    if (args.at(3) != QLatin1String("start") && !DataFolder::use(args.at(2), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    killPointsArm(args.at(1).toLong());
    const bool ok = args.at(3) == QLatin1String("start") ? DataFolder::use(args.at(2), &error)
                                                         : change(args.at(3), args.mid(4), &error);
    killPointsDisarm();
    std::printf("done %s\n", ok ? "ok" : qPrintable(error));
    Database::close();
    return 0;
}
