#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/Thumbnail.h"
#include "support/CatalogueFixture.h"

#include "core/Command.h"
#include "core/ServerAddress.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

namespace
{

QImage filled(int side, const QColor &colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The items the store lists as having a print copy, sorted.
QList<qint32> listedPrintCopies()
{
    QSet<qint32> items;
    if (!PictureStore::pinnedHome()->listPrintCopies(&items))
        qWarning("the print copies could not be listed");
    QList<qint32> sorted = items.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

StoredPictures stored(qint32 itemId)
{
    StoredPictures set;
    if (!PictureStore::readStored(itemId, &set))
        qWarning("the pictures of item %d could not be read", itemId);
    return set;
}

} // namespace

class tst_PictureStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { CatalogueFixture::addHomes(); }
    void init() { CatalogueFixture::chooseHome(); }
    void ensureFoldersCreatesOnlyWhatIsMissing();
    void writeCopyAndDeletePictures();
    void failedWriteLeavesNoHalfPair();
    void failedWriteKeepsTheOldPair_data();
    void failedWriteKeepsTheOldPair();
    void picturesAreReadByTheirContent_data();
    void picturesAreReadByTheirContent();
    void defaultDataFolder();
    void undoneChangeKeepsTheOldSet();
    void everyDeskSeesTheSamePictures();
    void olderTeamCatalogueGetsThePictureTable();
};

void tst_PictureStore::ensureFoldersCreatesOnlyWhatIsMissing()
{
    QTemporaryDir dir;
    DataFolder::setPath(dir.path());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sPicture")));
    QFile kept(dir.filePath(QStringLiteral("sPicture/7.tu")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("keep me");
    kept.close();

    QVERIFY(EnsurePictureFolders());
    QVERIFY(QDir(dir.filePath(QStringLiteral("bPicture"))).exists());
    QVERIFY(QDir(dir.filePath(QStringLiteral("bPicture"))).isEmpty());
    QVERIFY(QDir(dir.filePath(QStringLiteral("pPicture"))).exists());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
}

void tst_PictureStore::writeCopyAndDeletePictures()
{
    CatalogueFixture f;
    const qint32 first = f.addItem(1, QStringLiteral("first"));
    const qint32 second = f.addItem(1, QStringLiteral("second"));
    const qint32 copy = f.addItem(1, QStringLiteral("copy"));
    const qint32 bare = f.addItem(1, QStringLiteral("bare"));
    const QImage large = filled(304, Qt::blue);
    const QImage small = filled(64, Qt::green);
    QVERIFY(PictureStore::writePictures(first, large, small));
    if (!CatalogueFixture::onServer()) {
        QCOMPARE(PictureStore::smallPath(first),
                 QDir(f.folder()).filePath(QStringLiteral("sPicture/%1.tu").arg(first)));
        QCOMPARE(QDir(PictureStore::smallFolder()).entryList(QDir::Files).size(),
                 1); // no leftovers
    }
    // Bitmaps, whatever the file's name says.
    QBuffer smallFile;
    smallFile.setData(stored(first).small);
    QImageReader reader(&smallFile);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(PictureStore::readSmall(first).pixelColor(10, 10), QColor(Qt::green));
    QCOMPARE(PictureStore::readLarge(first).pixelColor(10, 10), QColor(Qt::blue));

    // The print copy goes with the thumbnails wherever they go.
    QVERIFY(PictureStore::writePictures(second, {large, small, QByteArrayLiteral("print copy")}));
    QVERIFY(PictureStore::copyPictures(second, copy));
    QCOMPARE(PictureStore::readLarge(copy).pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(stored(copy).print, QByteArray("print copy"));
    QVERIFY(stored(copy) == stored(second));
    // A print run asks the store once which items have a print copy: exactly those, and not a
    // file of a change still under way.
    if (!CatalogueFixture::onServer()) {
        QFile pending(PictureStore::pendingPath(PictureStore::printPath(bare),
                                                PictureStore::Pending::Staged, 0, "0"));
        QVERIFY(pending.open(QIODevice::WriteOnly) && pending.write("half") == 4);
        pending.close();
        QCOMPARE(listedPrintCopies(), (QList<qint32>{second, copy}));
        QVERIFY(pending.remove());
    }
    QCOMPARE(listedPrintCopies(), (QList<qint32>{second, copy}));
    // Copying from an item without pictures clears the target's.
    QVERIFY(PictureStore::copyPictures(bare, copy));
    QVERIFY(f.hasNoPictures(copy));
    if (!CatalogueFixture::onServer())
        QVERIFY(!QFile::exists(PictureStore::printPath(copy)));
    QCOMPARE(listedPrintCopies(), QList<qint32>{second});

    QVERIFY(PictureStore::deletePictures(second));
    QVERIFY(f.hasNoPictures(second));
    QVERIFY(PictureStore::deletePictures(first));
    QVERIFY(f.hasNoPictures(first));
    QVERIFY(PictureStore::deletePictures(first)); // nothing left to delete is no failure
    QCOMPARE(f.pictureEntries(), 0);
    QCOMPARE(listedPrintCopies(), QList<qint32>());
}

void tst_PictureStore::failedWriteLeavesNoHalfPair()
{
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"));
    const QImage image = filled(64, Qt::red);
    QString expected;
    if (CatalogueFixture::onServer()) {
        f.refuse("refuse", "before insert", "tblItemPicture", QString(), "disk full");
        expected = QStringLiteral("disk full");
    } else {
        // A plain file where the small picture folder should be: it cannot be written.
        QVERIFY(QDir(PictureStore::smallFolder()).removeRecursively());
        QFile blocker(PictureStore::smallFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        expected = QStringLiteral("%1.tu").arg(item);
    }

    QString error;
    QVERIFY(!PictureStore::writePictures(item, image, image, &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY(f.hasNoPictures(item));
}

void tst_PictureStore::failedWriteKeepsTheOldPair_data()
{
    QTest::addColumn<QString>("fails");
    QTest::newRow("large cannot be written") << "large";
    QTest::newRow("small cannot be written") << "small";
    QTest::newRow("print copy cannot be written") << "print";
}

// A new set replaces the old one only once all its new files are written. (An image that cannot
// be encoded stands for a full disk; a folder where the print copy is to be written for a
// file that cannot be made.)
void tst_PictureStore::failedWriteKeepsTheOldPair()
{
    QFETCH(QString, fails);
    CatalogueFixture f;
    f.printCopies = true;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"), true, Qt::blue);
    const StoredPictures old = stored(item);
    QVERIFY(!old.large.isEmpty() && !old.small.isEmpty() && !old.print.isEmpty());

    const QImage red = filled(64, Qt::red);
    const QByteArray redPrint = Thumbnail::printCopy(red, false);
    const QString blocker =
        PictureStore::pendingPath(PictureStore::printPath(item), PictureStore::Pending::Writing);
    if (fails == QLatin1String("print")) {
        if (CatalogueFixture::onServer())
            f.refuse("refuse", "before update", "tblItemPicture", QString(),
                     "could not be written");
        else
            QVERIFY(QDir().mkpath(blocker));
    }
    QString error;
    QVERIFY(
        !PictureStore::writePictures(item,
                                     {fails == QLatin1String("large") ? QImage() : red,
                                      fails == QLatin1String("small") ? QImage() : red, redPrint},
                                     &error));
    QVERIFY2(error.contains(QStringLiteral("could not be written")), qPrintable(error));
    QVERIFY(stored(item) == old);
    if (CatalogueFixture::onServer()) {
        if (fails == QLatin1String("print"))
            f.dropRefusal("refuse", "tblItemPicture");
    } else {
        QDir(blocker).removeRecursively();
        for (const QString &folder : PictureStore::setFolders())
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1); // nothing left beside them
    }

    QVERIFY(PictureStore::writePictures(item, {red, red, redPrint}, &error));
    QCOMPARE(PictureStore::readSmall(item).pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(stored(item).print, redPrint);
    // A new set without a print copy takes the old one away: the print copy never shows another
    // picture than the thumbnails.
    QVERIFY(PictureStore::writePictures(item, red, red, &error));
    QVERIFY(stored(item).print.isEmpty());
    QSize size;
    QVERIFY(PictureStore::readPrintCopy(item, QSize(100, 100), &size).isNull());
    QVERIFY(!size.isValid());
    if (!CatalogueFixture::onServer()) {
        for (const QString &folder : PictureStore::setFolders())
            QVERIFY(QDir(folder).entryList(QDir::Files).size() <= 1);
    }
}

void tst_PictureStore::picturesAreReadByTheirContent_data()
{
    QTest::addColumn<QByteArray>("format"); // how the file was written; empty: not a picture
    QTest::addColumn<bool>("readable");
    QTest::newRow("stored bitmap") << QByteArray("BMP") << true;
    QTest::newRow("PNG from elsewhere") << QByteArray("PNG") << true;
    QTest::newRow("JPEG from elsewhere") << QByteArray("JPG") << true;
    QTest::newRow("starts like a bitmap, is none") << QByteArray() << false;
}

// Whatever the file's name says, a stored picture is read by what it holds; a file that is no
// picture reads as none.
void tst_PictureStore::picturesAreReadByTheirContent()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, readable);
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"));
    const qint32 other = f.addItem(1, QStringLiteral("nut"));
    QByteArray bytes("BM this is no picture at all");
    if (!format.isEmpty()) {
        bytes.clear();
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(filled(64, Qt::red).save(&buffer, format.constData()));
    }
    QVERIFY(PictureStore::writeStored(item, {QByteArray(), bytes, bytes}));

    const QImage read = PictureStore::readSmall(item);
    QCOMPARE(!read.isNull(), readable);
    if (readable) {
        const QColor seen = read.pixelColor(30, 30);
        QVERIFY2(seen.red() > 240 && seen.green() < 16 && seen.blue() < 16,
                 qPrintable(seen.name()));
    }
    QVERIFY(PictureStore::readSmall(other).isNull()); // none stored
}

void tst_PictureStore::defaultDataFolder()
{
    QTemporaryDir portable;
    const QString appData = DataFolder::chooseDefault(portable.path());
    QVERIFY(appData != portable.path());
    QFile db(Database::fileName(portable.path()));
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.close();
    QCOMPARE(DataFolder::chooseDefault(portable.path()), portable.path());
    // The same folder as the installed program's (reached through a link, as /bin is /usr/bin):
    // the catalogue beside the program is not the user's.
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("bin"));
    QVERIFY(QFile::link(portable.path(), link));
    QCOMPARE(DataFolder::chooseDefault(link, portable.path()), appData);
    QCOMPARE(DataFolder::chooseDefault(portable.path(), link), appData);
}

// A change that is undone (its catalogue change failed) leaves the item's earlier set whole.
void tst_PictureStore::undoneChangeKeepsTheOldSet()
{
    CatalogueFixture f;
    f.printCopies = true;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"), true, Qt::blue);
    const StoredPictures old = stored(item);
    {
        Transaction transaction;
        QVERIFY(transaction.isActive());
        PictureStore::Change change;
        QVERIFY(change.stage(item, filled(64, Qt::red), filled(64, Qt::red)));
    } // rolled back, never placed
    QVERIFY(stored(item) == old);
    QCOMPARE(f.pictureEntries(), 1);
}

// Pictures are the catalogue's, not a desk's: a desk with a folder of its own, opening the same
// team catalogue, sees what another desk stored; and a picture row goes with its item.
void tst_PictureStore::everyDeskSeesTheSamePictures()
{
    if (!CatalogueFixture::onServer())
        QSKIP("a catalogue file has one desk");
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"), true, Qt::magenta);
    const ServerAddress address = Database::server();
    QTemporaryDir otherDesk;
    QString error;
    QVERIFY2(DataFolder::useServer(address, otherDesk.path(), &error), qPrintable(error));
    QCOMPARE(PictureStore::readSmall(item).pixelColor(5, 5), QColor(Qt::magenta));
    QVERIFY(QDir(otherDesk.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QVERIFY(Execute(QStringLiteral("delete from tblItem where item_id=?"), {item}, &error));
    QCOMPARE(f.pictureEntries(), 0);
}

// A team catalogue made before its pictures had a table gets it when it is opened.
void tst_PictureStore::olderTeamCatalogueGetsThePictureTable()
{
    if (!CatalogueFixture::onServer())
        QSKIP("a catalogue file keeps its pictures in folders");
    CatalogueFixture f;
    const qint32 item = f.addItem(1, QStringLiteral("bolt"));
    f.exec(QStringLiteral("drop table tblItemPicture"));
    f.exec(QStringLiteral("update kelsar_catalogue set catalogue_version=3"));
    const ServerAddress address = Database::server();
    QString error;
    QVERIFY2(Database::openServer(address, &error), qPrintable(error));
    QVERIFY2(PictureStore::writePictures(item, filled(64, Qt::red), filled(64, Qt::red), &error),
             qPrintable(error));
    QVERIFY(f.hasPictures(item));
    QCOMPARE(f.count(QStringLiteral("kelsar_catalogue"), QStringLiteral("catalogue_version=4")), 1);
}

QTEST_GUILESS_MAIN(tst_PictureStore)
#include "tst_picturestore.moc"
