#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/Thumbnail.h"
#include "support/CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

class tst_PictureStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ensureFoldersCreatesOnlyWhatIsMissing();
    void writeCopyAndDeletePictures();
    void failedWriteLeavesNoHalfPair();
    void failedWriteKeepsTheOldPair_data();
    void failedWriteKeepsTheOldPair();
    void picturesAreReadByTheirContent_data();
    void picturesAreReadByTheirContent();
    void defaultDataFolder();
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
    QImage large(304, 304, QImage::Format_RGB32);
    large.fill(Qt::blue);
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(PictureStore::writePictures(3, large, small));
    QCOMPARE(PictureStore::smallPath(3),
             QDir(f.folder()).filePath(QStringLiteral("sPicture/3.tu")));

    QImageReader reader(PictureStore::smallPath(3));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("bmp")); // bitmaps whatever the extension says
    QCOMPARE(reader.read().pixelColor(10, 10), QColor(Qt::green));
    QVERIFY(QDir(PictureStore::smallFolder()).entryList(QDir::Files).size() == 1); // no leftovers

    // The print copy goes with the thumbnails wherever they go.
    QVERIFY(PictureStore::writePictures(4, {large, small, QByteArrayLiteral("print copy")}));
    QVERIFY(PictureStore::copyPictures(4, 9));
    QCOMPARE(QImage(PictureStore::largePath(9), "BMP").pixelColor(5, 5), QColor(Qt::blue));
    QFile print(PictureStore::printPath(9));
    QVERIFY(print.open(QIODevice::ReadOnly));
    QCOMPARE(print.readAll(), QByteArray("print copy"));
    print.close();
    // Copying from an item without pictures clears the target's.
    QVERIFY(PictureStore::copyPictures(42, 9));
    QVERIFY(!QFile::exists(PictureStore::largePath(9)));
    QVERIFY(!QFile::exists(PictureStore::printPath(9)));

    QVERIFY(PictureStore::deletePictures(4));
    QVERIFY(!QFile::exists(PictureStore::printPath(4)));
    QVERIFY(PictureStore::deletePictures(3));
    QVERIFY(!QFile::exists(PictureStore::largePath(3)) &&
            !QFile::exists(PictureStore::smallPath(3)));
    QVERIFY(PictureStore::deletePictures(3)); // nothing left to delete is no failure
}

void tst_PictureStore::failedWriteLeavesNoHalfPair()
{
    CatalogueFixture f;
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A plain file where the small picture folder should be: the small picture cannot be written.
    QVERIFY(QDir(PictureStore::smallFolder()).removeRecursively());
    QFile blocker(PictureStore::smallFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString error;
    QVERIFY(!PictureStore::writePictures(5, image, image, &error));
    QVERIFY2(error.contains(QStringLiteral("5.tu")), qPrintable(error));
    QVERIFY(!QFile::exists(PictureStore::largePath(5)));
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
    auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString paths[] = {PictureStore::largePath(item), PictureStore::smallPath(item),
                             PictureStore::printPath(item)};
    QByteArray old[3];
    for (int i = 0; i < 3; ++i) {
        old[i] = bytes(paths[i]);
        QVERIFY(!old[i].isEmpty());
    }

    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray redPrint = Thumbnail::printCopy(red, false);
    const QString blocker = PictureStore::pendingPath(paths[2], PictureStore::Pending::Writing);
    if (fails == QLatin1String("print"))
        QVERIFY(QDir().mkpath(blocker));
    QString error;
    QVERIFY(
        !PictureStore::writePictures(item,
                                     {fails == QLatin1String("large") ? QImage() : red,
                                      fails == QLatin1String("small") ? QImage() : red, redPrint},
                                     &error));
    QVERIFY2(error.contains(QStringLiteral("could not be written")), qPrintable(error));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bytes(paths[i]), old[i]);
    QDir(blocker).removeRecursively();
    for (const QString &folder : PictureStore::setFolders())
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1); // nothing left beside them

    QVERIFY(PictureStore::writePictures(item, {red, red, redPrint}, &error));
    QCOMPARE(PictureStore::readSmall(item).pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(bytes(paths[2]), redPrint);
    // A new set without a print copy takes the old one away: the print copy never shows another
    // picture than the thumbnails.
    QVERIFY(PictureStore::writePictures(item, red, red, &error));
    QVERIFY(!QFile::exists(paths[2]));
    for (const QString &folder : PictureStore::setFolders())
        QVERIFY(QDir(folder).entryList(QDir::Files).size() <= 1);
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
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QFile file(PictureStore::smallPath(5));
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (format.isEmpty())
        file.write("BM this is no picture at all");
    else
        QVERIFY(picture.save(&file, format.constData()));
    file.close();

    const QImage read = PictureStore::readSmall(5);
    QCOMPARE(!read.isNull(), readable);
    if (readable) {
        const QColor seen = read.pixelColor(30, 30);
        QVERIFY2(seen.red() > 240 && seen.green() < 16 && seen.blue() < 16,
                 qPrintable(seen.name()));
    }
    QVERIFY(PictureStore::readSmall(6).isNull()); // no file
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

QTEST_GUILESS_MAIN(tst_PictureStore)
#include "tst_picturestore.moc"
