// Several desks working on one team catalogue at once: each desk is a process of its own that for
// the given time saves new items (half of them with pictures), renames its own, moves items
// between categories, pastes copies into categories and onto templates, and deletes its own
// items, at random, through the program's own core classes. Every change a desk reports as done
// is written to its journal; afterwards the catalogue is checked against the journals: every
// saved item there with its last name and its pictures, every deleted one gone with its pictures,
// no placement of an item or template that does not exist. Prints the operations per second, the
// 95th percentile of a save's time and how often a change was run again after losing a race.
//
// Run: KELSAR_BENCH_POSTGRES=postgresql://... ./bench_teamload [desks] [seconds]
// (internal: ./bench_teamload --desk N <address> <folder> <seconds> <start msecs since epoch>
//  <journal>)

#include "core/ClipboardStore.h"
#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/ItemStore.h"
#include "core/ItemTransfer.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"
#include "support/BenchSetup.h"
#include "support/CatalogueGenerator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

struct Catalogue {
    QVector<qint32> categories;
    QVector<qint32> templates;
    QVector<qint32> items; // those generated: no desk deletes them
};

Catalogue readCatalogue()
{
    Catalogue c;
    for (auto [sql, ids] :
         {std::pair{"select cat_id from tblCategory where cat_id > 1", &c.categories},
          std::pair{"select tpl_id from tblTemplate", &c.templates},
          std::pair{"select item_id from tblItem", &c.items}}) {
        const Recordset rs = OpenQuery(QString::fromLatin1(sql));
        for (int r = 0; r < rs.recordCount(); ++r)
            ids->append(rs.value(r, 0).toInt());
    }
    return c;
}

// One desk: changes at random until its time is up, each change that reports done written to the
// journal ("saved ID NAME PICTURE", "renamed ID NAME", "copied ID", "deleted ID"), and the time of
// each save ("save MS"); the last line counts the changes, the failures and the retries.
int desk(int number, const QString &addressText, const QString &folder, int seconds, qint64 startAt,
         const QString &journalPath)
{
    ServerAddress address;
    QString error;
    if (!ServerAddress::parse(addressText, &address, &error) ||
        !DataFolder::useServer(address, folder, &error)) {
        std::fprintf(stderr, "desk %d: %s\n", number, qPrintable(error));
        return 1;
    }
    Database::setDesk(QStringLiteral("desk-%1@bench").arg(number)); // a clipboard of its own
    QFile journalFile(journalPath);
    if (!journalFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "desk %d: %s\n", number, qPrintable(journalFile.errorString()));
        return 1;
    }
    QTextStream journal(&journalFile);
    const Catalogue c = readCatalogue();
    QRandomGenerator random(quint32(number) * 7919u + 17u);
    const auto pick = [&random](const QVector<qint32> &ids) {
        return ids.at(int(random.bounded(quint32(ids.size()))));
    };
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(number * 40 % 360, 200, 200));
    const ItemStore::PicturePair pictures{picture, picture, QByteArray()};

    // Every desk starts at once, when all have opened the catalogue.
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::msleep(5);
    QVector<qint32> own;
    int done = 0, failed = 0, saves = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        const quint32 dice = random.bounded(100u);
        bool ok = false;
        error.clear();
        if (dice < 45 || own.isEmpty()) {
            // A new item (half of them with pictures), or one of this desk's renamed.
            const bool fresh = dice < 35 || own.isEmpty();
            const qint32 id = fresh ? 0 : pick(own);
            const QString name =
                QStringLiteral("d%1-%2%3").arg(number).arg(++saves).arg(fresh ? "" : "-r");
            const bool withPictures = fresh && saves % 2 == 0;
            ItemStore::Values values;
            values.insert(QStringLiteral("item_name"), name);
            values.insert(QStringLiteral("item_code"), name);
            values.insert(QStringLiteral("item_catid"), QString::number(pick(c.categories)));
            QElapsedTimer took;
            took.start();
            const ItemStore::SaveResult saved = ItemStore::saveItem(
                id, values, withPictures ? &pictures : nullptr, QStringLiteral("2026-03-14"));
            const double ms = took.nsecsElapsed() / 1e6;
            ok = saved.saved();
            error = saved.error;
            if (ok && fresh) {
                own.append(saved.itemId);
                journal << "save " << ms << "\nsaved " << saved.itemId << ' ' << name << ' '
                        << (withPictures ? 1 : 0) << '\n';
            } else if (ok) {
                journal << "save " << ms << "\nrenamed " << id << ' ' << name << '\n';
            }
        } else if (dice < 60) {
            QVector<qint32> ids;
            for (int k = 1 + int(random.bounded(5u)); k > 0; --k)
                ids.append(random.bounded(2u) && !own.isEmpty() ? pick(own) : pick(c.items));
            ok = ItemTransfer::mEditItemCategory(ids, pick(c.categories), &error);
        } else if (dice < 85) {
            QVector<qint32> ids;
            for (int k = 1 + int(random.bounded(3u)); k > 0; --k)
                ids.append(pick(c.items));
            const bool ontoTemplate = random.bounded(2u) == 0 && !c.templates.isEmpty();
            QVector<ClipboardStore::Entry> entries;
            ok = ClipboardStore::fill(ids, ClipboardStore::kModeCopy, ClipboardStore::kSortFile,
                                      &error) &&
                 ClipboardStore::read(&entries, &error);
            if (ok && ontoTemplate) {
                const qint32 tplId = pick(c.templates);
                ok = ClipboardStore::applyTemplatePaste(
                    ClipboardStore::planTemplatePaste(entries, tplId), tplId, &error);
            } else if (ok) {
                const qint32 catId = pick(c.categories);
                ClipboardStore::CategoryPaste plan;
                ItemTransfer::Copies copies;
                ok = ClipboardStore::planCategoryPaste(entries, catId, &plan, &error) &&
                     ClipboardStore::applyCategoryPaste(plan, catId, &copies, &error);
                for (const auto &copy : qAsConst(copies)) {
                    own.append(copy.second);
                    journal << "copied " << copy.second << '\n';
                }
            }
        } else {
            QVector<qint32> ids;
            for (int k = 1 + int(random.bounded(2u)); k > 0 && !own.isEmpty(); --k)
                ids.append(own.takeAt(int(random.bounded(quint32(own.size())))));
            ok = ItemTransfer::deleteItems(ids, &error);
            if (ok)
                for (const qint32 id : qAsConst(ids))
                    journal << "deleted " << id << '\n';
            else
                own += ids; // still there
        }
        ++(ok ? done : failed);
        if (!ok && failed <= 3)
            std::fprintf(stderr, "desk %d: %s\n", number, qPrintable(error));
        journal.flush();
    }
    journal << "done " << done << ' ' << failed << ' ' << lostRaceRetries() << '\n';
    journal.flush();
    Database::close();
    return 0;
}

struct Expected {
    QString name;
    bool pictures = false;
    bool deleted = false;
    bool copy = false;
};

// Reads the journals; false when a desk did not finish its run.
bool readJournals(const QStringList &paths, QHash<qint32, Expected> *items,
                  std::vector<double> *saveMs, int *done, int *failed, int *retries)
{
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bool finished = false;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList f = in.readLine().split(QLatin1Char(' '));
            const QString &what = f.value(0);
            const qint32 id = f.value(1).toInt();
            if (what == QLatin1String("save")) {
                saveMs->push_back(f.value(1).toDouble());
            } else if (what == QLatin1String("saved")) {
                (*items)[id] = {f.value(2), f.value(3) == QLatin1String("1"), false, false};
            } else if (what == QLatin1String("renamed")) {
                (*items)[id].name = f.value(2);
            } else if (what == QLatin1String("copied")) {
                (*items)[id].copy = true;
            } else if (what == QLatin1String("deleted")) {
                (*items)[id].deleted = true;
            } else if (what == QLatin1String("done")) {
                *done += f.value(1).toInt();
                *failed += f.value(2).toInt();
                *retries += f.value(3).toInt();
                finished = true;
            }
        }
        if (!finished)
            return false;
    }
    return true;
}

// Every problem found, one line each.
QStringList check(const QHash<qint32, Expected> &items)
{
    QStringList problems;
    QHash<qint32, QString> names;
    const Recordset rows = OpenQuery(QStringLiteral("select item_id, item_name from tblItem"));
    if (!rows.isValid())
        return {QStringLiteral("the items could not be read")};
    for (int r = 0; r < rows.recordCount(); ++r)
        names.insert(rows.value(r, 0).toInt(), rows.value(r, 1).toString());
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        const qint32 id = it.key();
        const Expected &e = it.value();
        const bool hasPictures = !PictureStore::readSmall(id).isNull();
        if (e.deleted) {
            if (names.contains(id))
                problems << QStringLiteral("item %1 was deleted but is there").arg(id);
            if (hasPictures)
                problems
                    << QStringLiteral("item %1 was deleted but its pictures are there").arg(id);
            continue;
        }
        if (!names.contains(id))
            problems << QStringLiteral("item %1 was saved but is missing").arg(id);
        else if (!e.copy && names.value(id) != e.name)
            problems << QStringLiteral("item %1 is named %2, saved as %3")
                            .arg(id)
                            .arg(names.value(id), e.name);
        if (e.pictures && !hasPictures)
            problems << QStringLiteral("item %1 was saved with pictures; they are missing").arg(id);
    }
    const Recordset orphans = OpenQuery(QStringLiteral(
        "select count(*) from tblTemplateImage p where not exists (select 1 from tblItem i "
        "where i.item_id = p.tpi_itemid) or not exists (select 1 from tblTemplate t where "
        "t.tpl_id = p.tpi_tplid)"));
    if (!orphans.isValid() || orphans.value(0, 0).toInt() != 0)
        problems << QStringLiteral("%1 placements of no item or template")
                        .arg(orphans.value(0, 0).toInt());
    // A picture file of an item that is not there.
    int strayFiles = 0;
    for (const QString &folder : PictureStore::setFolders())
        for (const QString &file : QDir(folder).entryList(QDir::Files)) {
            bool number = false;
            const qint32 id = QFileInfo(file).completeBaseName().toInt(&number);
            if (number && !names.contains(id))
                ++strayFiles;
        }
    if (strayFiles)
        problems << QStringLiteral("%1 picture files of no item").arg(strayFiles);
    return problems;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 8 && qstrcmp(argv[1], "--desk") == 0)
        return desk(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                    QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]).toInt(),
                    QByteArray(argv[6]).toLongLong(), QString::fromLocal8Bit(argv[7]));
    const int desks = argc > 1 ? QByteArray(argv[1]).toInt() : 8;
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 60;

    CatalogueOptions options;
    options.categories = 60;
    options.items = 400;
    options.itemCategories = 60;
    options.clients = 10;
    options.templates = 40;
    options.itemsPerTemplate = 10;
    const Bench::TemporaryServerCatalogue catalogue(options);
    std::printf("%d desks for %d s on %s\n", desks, seconds, qPrintable(Database::shownName()));

    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 3000;
    QVector<QProcess *> running;
    QStringList journals;
    for (int n = 1; n <= desks; ++n) {
        journals << QDir(catalogue.path()).filePath(QStringLiteral("desk-%1.journal").arg(n));
        auto *p = new QProcess(&app);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--desk"), QString::number(n), catalogue.address().url(),
                  catalogue.path(), QString::number(seconds), QString::number(startAt),
                  journals.last()});
        running << p;
    }
    for (QProcess *p : qAsConst(running))
        p->waitForFinished(-1);

    QHash<qint32, Expected> items;
    std::vector<double> saveMs;
    int done = 0, failed = 0, retries = 0;
    if (!readJournals(journals, &items, &saveMs, &done, &failed, &retries)) {
        std::fprintf(stderr, "a desk did not finish its run\n");
        return 1;
    }
    std::sort(saveMs.begin(), saveMs.end());
    const double p95 =
        saveMs.empty() ? 0 : saveMs.at(std::min(saveMs.size() - 1, saveMs.size() * 95 / 100));
    std::printf("changes done: %d (%.1f per second over all desks), failed: %d, run again after "
                "a lost race: %d\n",
                done, done / double(seconds), failed, retries);
    std::printf("saves: %zu, 95th percentile %.1f ms, median %.1f ms\n", saveMs.size(), p95,
                saveMs.empty() ? 0 : saveMs.at(saveMs.size() / 2));
    const QStringList problems = check(items);
    for (const QString &p : problems)
        std::printf("PROBLEM: %s\n", qPrintable(p));
    std::printf("checked %d items the desks saved, copied or deleted: %s\n", int(items.size()),
                problems.isEmpty() ? "all as reported" : "problems found");
    return problems.isEmpty() ? 0 : 1;
}
