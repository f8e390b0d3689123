/*
 * Tests for Thumbnail: the placement rule that scales and centres a picture inside an N by N box,
 * mDrawThumbnail's canvas with its frame and background, loading pictures by their content with
 * photo orientation applied, and the print copy encoding. Pictures are built in memory with QImage
 * and QPainter, or written to a QTemporaryDir through the writeTwoFrameGif and writeCameraJpeg
 * helpers, then read back. Pixel checks compare against kColours and the red fill from solid. JPEG
 * colours drift slightly, so photo checks use ranges where exact colours are not needed.
 */
#include "TestPictures.h"
#include "core/Thumbnail.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Three distinct colours, so every pixel check can tell background, button face and workspace
// apart. None of them equals the red that solid paints.
const Thumbnail::Colours kColours{Qt::white, QColor(10, 20, 30), QColor(70, 80, 90)};

// Opaque RGB32 fill, so every pixel of the drawn picture has exactly this colour.
QImage solid(int w, int h, const QColor &colour = Qt::red)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class tst_Thumbnail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void drawnPictureFrameAndStrip_data();
    void drawnPictureFrameAndStrip();
    void reductionAveragesPixels();
    void loadDecidesByContent();
    void loadReadsPhotosBeyondTheReaderLimit();
    void loadTurnsPhotoAsTaken_data();
    void loadTurnsPhotoAsTaken();
    void printCopyOfAPhoto_data();
    void printCopyOfAPhoto();
};

void tst_Thumbnail::placement_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("small");
    QTest::addColumn<QRect>("expected");

    // The rows fit a large box of 302 and a small one of 64, each with a one-pixel border. A
    // picture is shrunk to fit N - 2 but never enlarged, then centred with the offset rounded
    // down. For example, 100x50 in the large box stays 100x50 at ((302 - 100) / 2, (302 - 50) / 2)
    // = (101, 126).
    QTest::newRow("100x50 large, copied as is")
        << QSize(100, 50) << false << QRect(101, 126, 100, 50);
    // The scale is 62 / 100, giving 62x31, and the top is (64 - 31) / 2 = 16.5, which rounds down
    // to 16.
    QTest::newRow("100x50 small, reduced") << QSize(100, 50) << true << QRect(1, 16, 62, 31);
    // The scale is 300 / 600 = 0.5, giving 300x200, centred at top (302 - 200) / 2 = 51.
    QTest::newRow("600x400 large") << QSize(600, 400) << false << QRect(1, 51, 300, 200);
    QTest::newRow("600x400 small") << QSize(600, 400) << true << QRect(1, 11, 62, 41);
    QTest::newRow("large square") << QSize(1200, 1200) << false << QRect(1, 1, 300, 300);
    QTest::newRow("exactly the box") << QSize(300, 300) << false << QRect(1, 1, 300, 300);
    QTest::newRow("portrait") << QSize(50, 100) << false << QRect(126, 101, 50, 100);
    // (302 - 3) / 2 = 149.5 becomes 149, while (302 - 2) / 2 = 150 is exact.
    QTest::newRow("tiny, position rounded down") << QSize(3, 2) << false << QRect(149, 150, 3, 2);
    QTest::newRow("tiny on small") << QSize(3, 2) << true << QRect(30, 31, 3, 2);
    // 6 * 0.75 = 4.5 rounds to the even 4, not 5.
    QTest::newRow("half rounds to even") << QSize(400, 6) << false << QRect(1, 149, 300, 4);
    // An empty source gives a null rectangle instead of a division by zero.
    QTest::newRow("empty source") << QSize(0, 0) << false << QRect();
}

void tst_Thumbnail::placement()
{
    QFETCH(QSize, source);
    QFETCH(bool, small);
    QFETCH(QRect, expected);
    QCOMPARE(
        Thumbnail::placement(source, small ? Thumbnail::kSmallNominal : Thumbnail::kLargeNominal),
        expected);
}

void tst_Thumbnail::drawnPictureFrameAndStrip_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("canvasSide");

    // The canvas may be larger than N. Only its top-left N by N square holds the frame and
    // picture.
    QTest::newRow("600x400 on the dialog's large canvas") << QSize(600, 400) << false << 306;
    QTest::newRow("100x50 on the form's large canvas") << QSize(100, 50) << false << 304;
    QTest::newRow("600x400 small") << QSize(600, 400) << true << 64;
    QTest::newRow("large square") << QSize(900, 900) << false << 306;
}

void tst_Thumbnail::drawnPictureFrameAndStrip()
{
    QFETCH(QSize, source);
    QFETCH(bool, small);
    QFETCH(int, canvasSide);
    const int n = small ? Thumbnail::kSmallNominal : Thumbnail::kLargeNominal;
    const QImage canvas =
        mDrawThumbnail(solid(source.width(), source.height()), small, canvasSide, kColours);
    QCOMPARE(canvas.size(), QSize(canvasSide, canvasSide));

    const QRect drawn = Thumbnail::placement(source, n);
    // The picture covers exactly its rectangle.
    for (const QPoint &p :
         {drawn.topLeft(), drawn.topRight(), drawn.bottomLeft(), drawn.bottomRight()})
        QCOMPARE(canvas.pixelColor(p), QColor(Qt::red));
    // Just outside the picture the box shows background, but only where a gap is left between
    // picture and frame.
    if (drawn.left() > 1)
        QCOMPARE(canvas.pixelColor(drawn.left() - 1, drawn.top()), kColours.background);
    // N - 2 is the last row inside the frame, so when the picture reaches it the row below is
    // frame, not background.
    if (drawn.bottom() < n - 2)
        QCOMPARE(canvas.pixelColor(drawn.left(), drawn.bottom() + 1), kColours.background);

    // Top and left edges in the button face, bottom and right from their second pixel on in
    // the workspace colour.
    const struct {
        int x, y;
        QColor colour;
    } frame[] = {
        {0, 0, kColours.buttonFace},        {n - 1, 0, kColours.buttonFace},
        {0, n - 1, kColours.buttonFace},    {n / 2, 0, kColours.buttonFace},
        {0, n / 2, kColours.buttonFace},    {1, n - 1, kColours.workspace},
        {n - 1, 1, kColours.workspace},     {n - 1, n - 1, kColours.workspace},
        {n / 2, n - 1, kColours.workspace}, {n - 1, n / 2, kColours.workspace},
    };
    // (0, n - 1) lies on the left edge and (n - 1, 0) on the top edge, so both corners take the
    // button face. The bottom and right edges start in the workspace colour only from index 1.
    for (const auto &f : frame)
        QCOMPARE(canvas.pixelColor(f.x, f.y), f.colour);

    // Beyond N x N the large canvas keeps its background.
    for (int i = n; i < canvasSide; ++i) {
        // When canvasSide equals N, as for the small row, this loop does not run.
        QCOMPARE(canvas.pixelColor(i, n / 2), kColours.background);
        QCOMPARE(canvas.pixelColor(n / 2, i), kColours.background);
        QCOMPARE(canvas.pixelColor(i, i), kColours.background);
    }
}

// Alternating black and white columns halved in width must come out grey, as an averaging
// reduction gives; picking every other pixel would give pure black or white.
void tst_Thumbnail::reductionAveragesPixels()
{
    QImage stripes(600, 400, QImage::Format_RGB32);
    for (int x = 0; x < 600; ++x)
        for (int y = 0; y < 400; ++y)
            stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    // 600x400 in the large box is halved to 300x200 at (1, 51), so (150, 150) lies inside the
    // picture.
    const QImage canvas = mDrawThumbnail(stripes, false, 306, kColours);
    const QColor middle = canvas.pixelColor(150, 150);
    // An average of black and white is near 128, and the range leaves room for filtering at the
    // edges.
    QVERIFY2(middle.red() > 90 && middle.red() < 165, qPrintable(middle.name()));
}

void tst_Thumbnail::loadDecidesByContent()
{
    QTemporaryDir dir;
    // A two-frame GIF named as a bitmap: 4 x 4 blue with a transparent top left pixel, then
    // an all-green frame.
    const QString gifPath = dir.filePath(QStringLiteral("really-a-gif.bmp"));
    QVERIFY(writeTwoFrameGif(gifPath));
    // The file is read by its content despite the .bmp name, and only the first frame is used,
    // blue and not green.
    const QImage loaded = Thumbnail::load(gifPath, Qt::yellow);
    QCOMPARE(loaded.size(), QSize(4, 4));
    QCOMPARE(loaded.pixelColor(1, 1), QColor(Qt::blue));
    // The transparent pixel is filled with the background colour given to load.
    QCOMPARE(loaded.pixelColor(0, 0), QColor(Qt::yellow));

    QFile text(dir.filePath(QStringLiteral("notes.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    // Text under a picture name, and a file that does not exist, both give a null image.
    QVERIFY(Thumbnail::load(text.fileName(), Qt::yellow).isNull());
    QVERIFY(Thumbnail::load(dir.filePath(QStringLiteral("missing.gif")), Qt::yellow).isNull());
}

// The reader refuses to allocate more than its limit; a camera photo decoded whole goes over
// it. Here the limit is lowered so that a small photo stands for a 48-megapixel one.
void tst_Thumbnail::loadReadsPhotosBeyondTheReaderLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera.jpg"));
    QImage photo(3000, 2000, QImage::Format_RGB32); // 24 MB decoded whole
    photo.fill(Qt::darkGreen);
    QVERIFY(writeCameraJpeg(path, photo));

    const int limit = QImageReader::allocationLimit();
    // The limit is in megabytes, so 8 is well below the 24 MB a full decode would need.
    QImageReader::setAllocationLimit(8);
    const QImage loaded = Thumbnail::load(path, Qt::white);
    // Restored before any check, because a failing QVERIFY returns at once and would leave the
    // lowered limit in place for later tests.
    QImageReader::setAllocationLimit(limit);

    QVERIFY(!loaded.isNull());
    // The long side is reduced to kDecodeSide while reading. The 3:2 photo's height may land one
    // pixel either side of two thirds through rounding.
    QCOMPARE(loaded.width(), Thumbnail::kDecodeSide);
    QVERIFY(qAbs(loaded.height() - Thumbnail::kDecodeSide * 2 / 3) <= 1);
    // Drawn on a 302 canvas, the centre pixel lies inside the picture and keeps the flat colour's
    // green channel.
    QCOMPARE(mDrawThumbnail(loaded, false, 302, kColours).pixelColor(150, 150).green(),
             QColor(Qt::darkGreen).green());
}

void tst_Thumbnail::loadTurnsPhotoAsTaken_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("upright") << 1 << QSize(40, 20) << QSize(40, 20);
    // Orientation uses the photo tag values: 1 means stored upright, and 6 needs a quarter turn
    // clockwise, which swaps width and height.
    QTest::newRow("quarter clockwise") << 6 << QSize(40, 20) << QSize(20, 40);
    // Reduced while read, then turned.
    QTest::newRow("large, quarter clockwise")
        << 6 << QSize(4000, 2000) << QSize(Thumbnail::kDecodeSide / 2, Thumbnail::kDecodeSide);
}

// Left half red, right half blue as stored; a quarter turn clockwise brings red to the top.
void tst_Thumbnail::loadTurnsPhotoAsTaken()
{
    QFETCH(int, orientation);
    QFETCH(QSize, stored);
    QFETCH(QSize, shown);

    QImage photo(stored, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QPainter(&photo).fillRect(0, 0, stored.width() / 2, stored.height(), Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("portrait.jpg"));
    QVERIFY(writeCameraJpeg(path, photo, quint16(orientation)));

    const QImage loaded = Thumbnail::load(path, Qt::white);
    QCOMPARE(loaded.size(), shown);
    // After a quarter turn clockwise the left half becomes the top half, so the samples go at a
    // quarter and three quarters of the height instead of the width.
    const bool redOnTop = orientation == 6;
    const QColor red = redOnTop ? loaded.pixelColor(shown.width() / 2, shown.height() / 4)
                                : loaded.pixelColor(shown.width() / 4, shown.height() / 2);
    const QColor blue = redOnTop ? loaded.pixelColor(shown.width() / 2, shown.height() * 3 / 4)
                                 : loaded.pixelColor(shown.width() * 3 / 4, shown.height() / 2);
    // Loose bounds allow for JPEG colour drift while still telling red from blue.
    QVERIFY2(red.red() > 200 && red.blue() < 60, qPrintable(red.name()));
    QVERIFY2(blue.blue() > 200 && blue.red() < 60, qPrintable(blue.name()));
}

void tst_Thumbnail::printCopyOfAPhoto_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("copy");

    // Reduced to fit four times the large thumbnail's side, turned as taken.
    QTest::newRow("camera photo held upright")
        << "camera" << QSize(4000, 2000) << QByteArray("jpeg")
        << QSize(Thumbnail::kDecodeSide / 2, Thumbnail::kDecodeSide);
    // 600x400 is under the reduction side, so the copy keeps its stored size.
    QTest::newRow("small photo, never enlarged")
        << "jpeg" << QSize(600, 400) << QByteArray("jpeg") << QSize(600, 400);
    // Transparency forces PNG, since JPEG has no alpha.
    QTest::newRow("transparency kept")
        << "alpha" << QSize(300, 200) << QByteArray("png") << QSize(300, 200);
    // A picture with few colours is written as PNG so its edges are not blurred by JPEG
    // compression.
    QTest::newRow("few colours kept sharp")
        << "gif" << QSize(4, 4) << QByteArray("png") << QSize(4, 4);
}

void tst_Thumbnail::printCopyOfAPhoto()
{
    QFETCH(QString, kind);
    QFETCH(QSize, stored);
    QFETCH(QByteArray, format);
    QFETCH(QSize, copy);

    QTemporaryDir dir;
    // The file has no extension, so format detection relies on content alone.
    const QString path = dir.filePath(QStringLiteral("photo"));
    QImage photo(stored, QImage::Format_ARGB32);
    photo.fill(QColor(0, 128, 0));
    // The GIF case ignores the photo built above and writes the 4x4 two-frame GIF.
    if (kind == QLatin1String("gif")) {
        QVERIFY(writeTwoFrameGif(path));
    } else if (kind == QLatin1String("alpha")) {
        photo.fill(Qt::transparent);
        // Only the top-left 100x100 is opaque, and the rest of the 300x200 stays fully
        // transparent.
        QPainter(&photo).fillRect(0, 0, 100, 100, QColor(0, 128, 0));
        QVERIFY(photo.save(path, "PNG"));
    } else {
        // JPEG has no alpha, so the photo is converted to RGB32 first. Only the camera kind is
        // tagged for a quarter turn.
        QVERIFY(writeCameraJpeg(path, photo.convertToFormat(QImage::Format_RGB32),
                                kind == QLatin1String("camera") ? 6 : 1));
    }

    bool fewColours = false;
    // loadPhoto reports through fewColours whether the picture has few colours, and printCopy uses
    // that to choose PNG over JPEG.
    const QImage loaded = Thumbnail::loadPhoto(path, &fewColours);
    QBuffer buffer;
    // The buffer holds the encoded bytes, so the reader below sees the format printCopy actually
    // chose.
    buffer.setData(Thumbnail::printCopy(loaded, fewColours));
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), format);
    const QImage read = reader.read();
    QCOMPARE(read.size(), copy);
    if (kind == QLatin1String("alpha")) {
        // PNG is lossless, so a point outside the opaque square stays fully transparent and a
        // point inside keeps the exact green.
        QCOMPARE(read.pixelColor(250, 150).alpha(), 0);
        QCOMPARE(read.pixelColor(50, 50), QColor(0, 128, 0));
    }
}

QTEST_MAIN(tst_Thumbnail)
#include "tst_thumbnail.moc"
