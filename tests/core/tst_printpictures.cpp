/*
 * Tests that PicturesByCode finds a photo file in one folder by an item's code, and that
 * PrintPictures::make turns the photos it finds into new picture sets across a catalogue. The code
 * cases lay files in a temporary folder with the helpers below and compare what find returns. The
 * catalogue cases build items with CatalogueFixture, run make, and check its Summary counts, its
 * progress calls and the stored files through PictureStore. Each file is read before and after the
 * run, so a byte comparison shows which items kept their earlier set.
 */
#include "core/PictureStore.h"
#include "core/PicturesByCode.h"
#include "core/PrintPictures.h"
#include "support/CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

// Photos found by item code, and the print pictures made from them for a whole catalogue.
class tst_PrintPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void photoByCode_data();
    void photoByCode();
    void noFolderFindsNothing();
    void foundItemsGetANewSetTheOthersKeepTheirs();
    void cancelStopsAfterTheItemInHand();
    void failedWriteKeepsTheOldSetAndStops();
};

namespace
{

// Creates or truncates the file and writes the given bytes. A failing QVERIFY here returns only
// from this helper, but Qt Test still marks the calling test as failed.
void touch(const QString &path, const QByteArray &content = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// JPEG at quality 90 is lossy, so the colours read back from it are only close to the fill colour;
// that is why near() is used rather than exact comparisons.
void writePhoto(const QString &path, const QSize &size, const QColor &colour)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(colour);
    QVERIFY(photo.save(path, "JPG", 90));
}

// Each channel may differ by at most 7; for example, blue (0,0,255) read back as (3,1,250) passes,
// but (0,0,240) does not.
bool near(const QColor &seen, const QColor &wanted)
{
    return qAbs(seen.red() - wanted.red()) < 8 && qAbs(seen.green() - wanted.green()) < 8 &&
           qAbs(seen.blue() - wanted.blue()) < 8;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal here.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each row gives the files laid in the searched folder, the code asked for, and the expected file
// name. Together the rows cover case-insensitive matching, trimmed blanks, a .jpg chosen over a
// .gif, and a code containing "../" that must find nothing.
void tst_PrintPictures::photoByCode_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("found"); // empty: none

    QTest::newRow("as named") << QStringList{"A100.jpg"} << "A100"
                              << "A100.jpg";
    QTest::newRow("any case") << QStringList{"B2.JPEG"} << "b2"
                              << "B2.JPEG";
    QTest::newRow("blanks around the code") << QStringList{"C3.png"} << " C3 "
                                            << "C3.png";
    QTest::newRow("every extension") << QStringList{"D4.Bmp", "E5.gif"} << "d4"
                                     << "D4.Bmp";
    QTest::newRow("jpg before gif") << QStringList{"F6.gif", "F6.jpg"} << "F6"
                                    << "F6.jpg";
    QTest::newRow("no such code") << QStringList{"G7.jpg"} << "G8"
                                  << "";
    QTest::newRow("not a photo's extension") << QStringList{"H8.txt", "H8.jpg.bak"} << "H8"
                                             << "";
    QTest::newRow("empty code") << QStringList{".jpg"} << ""
                                << "";
    QTest::newRow("a code like a path finds nothing outside") << QStringList{"J9.jpg"} << "../J9"
                                                              << "";
}

void tst_PrintPictures::photoByCode()
{
    QFETCH(QStringList, files);
    QFETCH(QString, code);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("inner")));
    touch(QDir(dir.path()).filePath(QStringLiteral("inner.jpg"))); // beside the folder looked in
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("inner"));
    for (const QString &name : files)
        touch(QDir(folder).filePath(name));
    const PicturesByCode photos(folder);
    // The expected path keeps the file's own spelling, not the code's: asking for "b2" must give
    // ".../inner/B2.JPEG".
    QCOMPARE(photos.find(code), found.isEmpty() ? QString() : QDir(folder).filePath(found));
}

// An import without a picture folder must not take the photos of whatever folder the program
// was started in.
void tst_PrintPictures::noFolderFindsNothing()
{
    QTemporaryDir dir;
    touch(QDir(dir.path()).filePath(QStringLiteral("A1.jpg")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString found = PicturesByCode(QString()).find(QStringLiteral("A1"));
    // The working folder is restored before the comparison, because a failing QCOMPARE returns at
    // once and would otherwise leave the process in the temporary folder.
    QDir::setCurrent(before);
    QCOMPARE(found, QString());
}

void tst_PrintPictures::foundItemsGetANewSetTheOthersKeepTheirs()
{
    CatalogueFixture f;
    const qint32 found = f.addItem(1, QStringLiteral("found"), true, Qt::red);
    const qint32 missing = f.addItem(1, QStringLiteral("missing"), true, Qt::red);
    const qint32 broken = f.addItem(1, QStringLiteral("broken"), true, Qt::red);
    const qint32 noCode = f.addItem(1, QStringLiteral("nocode"));
    // With its code cleared, this item can match no photo, so it counts as one without a photo.
    f.exec(QStringLiteral("update tblItem set item_code=null where item_id=?"), {noCode});
    QTemporaryDir photos;
    writePhoto(QDir(photos.path()).filePath(QStringLiteral("c-FOUND.JPG")), {2400, 1200}, Qt::blue);
    touch(QDir(photos.path()).filePath(QStringLiteral("C-broken.jpg")), "no photo at all");
    const QByteArray keptLarge = bytes(PictureStore::largePath(missing));
    const QByteArray brokenLarge = bytes(PictureStore::largePath(broken));

    QVector<int> told;
    const PrintPictures::Summary s =
        PrintPictures::make(photos.path(), PrintPictures::Options::defaults(), [&](int done, int) {
            told << done;
            return true;
        });
    QVERIFY2(s.ok(), qPrintable(s.text()));
    // Four items in all: "found" gets a set (made 1); "missing" and the one without a code have no
    // photo (withoutPhoto 2); "broken" has a file that is no JPEG (unreadable 1).
    QCOMPARE(s.items, 4);
    QCOMPARE(s.made, 1);
    QCOMPARE(s.withoutPhoto, 2);
    QCOMPARE(s.unreadable.size(), 1);
    QVERIFY(s.unreadable.first().startsWith(QStringLiteral("C-broken: ")));
    QVERIFY(!s.cancelled);
    // The callback gets the number of items done before each one is handled: 0 to 3 for four
    // items, and it is never called with 4.
    QCOMPARE(told, (QVector<int>{0, 1, 2, 3}));
    QVERIFY2(s.text().startsWith(QStringLiteral("Print pictures made for 1 of 4 items; 2 without "
                                                "a photo in the folder. 1 photos could not be "
                                                "read: C-broken: ")),
             qPrintable(s.text()));

    // The three files of the found item show the photo: thumbnails drawn anew, the print copy a
    // JPEG reduced to four times the large thumbnail's side.
    QImageReader print(PictureStore::printPath(found));
    print.setDecideFormatFromContent(true);
    QCOMPARE(print.format(), QByteArray("jpeg"));
    // The 2400×1200 photo keeps its 2:1 shape in the print copy.
    QCOMPARE(print.size(), QSize(1208, 604));
    QCOMPARE(PictureStore::readLarge(found).size(), QSize(306, 306));
    // (151, 151) lies near the middle of the 306-pixel square, away from any edge.
    QVERIFY(near(PictureStore::readLarge(found).pixelColor(151, 151), Qt::blue));
    QVERIFY(near(PictureStore::readSmall(found).pixelColor(32, 32), Qt::blue));
    // The others as they were.
    QCOMPARE(bytes(PictureStore::largePath(missing)), keptLarge);
    QCOMPARE(bytes(PictureStore::largePath(broken)), brokenLarge);
    QVERIFY(!QFile::exists(PictureStore::printPath(missing)));
    QVERIFY(!QFile::exists(PictureStore::largePath(noCode)));
}

void tst_PrintPictures::cancelStopsAfterTheItemInHand()
{
    CatalogueFixture f;
    const qint32 first = f.addItem(1, QStringLiteral("first"));
    const qint32 second = f.addItem(1, QStringLiteral("second"));
    QTemporaryDir photos;
    for (const char *code : {"C-first", "C-second"})
        writePhoto(QDir(photos.path()).filePath(QLatin1String(code) + QStringLiteral(".jpg")),
                   {100, 100}, Qt::green);
    const PrintPictures::Summary s = PrintPictures::make(
        photos.path(), PrintPictures::Options::defaults(), [](int done, int) { return done < 1; });
    QVERIFY(s.cancelled);
    QCOMPARE(s.made, 1);
    QVERIFY(QFile::exists(PictureStore::printPath(first)));
    QVERIFY(!QFile::exists(PictureStore::largePath(second)));
    QVERIFY(s.text().contains(QStringLiteral("Cancelled")));
}

void tst_PrintPictures::failedWriteKeepsTheOldSetAndStops()
{
    CatalogueFixture f;
    f.printCopies = true;
    const qint32 item = f.addItem(1, QStringLiteral("item"), true, Qt::red);
    const qint32 later = f.addItem(1, QStringLiteral("later"));
    QTemporaryDir photos;
    for (const char *code : {"C-item", "C-later"})
        writePhoto(QDir(photos.path()).filePath(QLatin1String(code) + QStringLiteral(".jpg")),
                   {100, 100}, Qt::green);
    const QString paths[] = {PictureStore::printPath(item), PictureStore::largePath(item),
                             PictureStore::smallPath(item)};
    QByteArray old[3];
    for (int i = 0; i < 3; ++i)
        old[i] = bytes(paths[i]);
    // The large thumbnail cannot be written (a folder where its file would be made).
    QVERIFY(QDir().mkpath(PictureStore::pendingPath(paths[1], PictureStore::Pending::Writing)));

    const PrintPictures::Summary s =
        PrintPictures::make(photos.path(), PrintPictures::Options::defaults());
    QVERIFY(!s.ok());
    QVERIFY2(s.text().contains(QStringLiteral("could not be written")), qPrintable(s.text()));
    // Nothing is made and the later item gets no files, so make stops at the first failed write
    // instead of going on to the next item.
    QCOMPARE(s.made, 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bytes(paths[i]), old[i]);
    QVERIFY(!QFile::exists(PictureStore::largePath(later)));
}

QTEST_MAIN(tst_PrintPictures)
#include "tst_printpictures.moc"
