/*
 * Benchmarks importing a large camera photo. Given `--make PATH`, the program only writes the
 * photo. Otherwise, with no path given, it runs itself that way as a child process into a
 * temporary folder, which keeps the drawing's memory out of this process's peak. It then times
 * five runs each of three jobs: reading with both thumbnails, the same plus the print copy, and
 * reading only the bytes.
 */
#include "core/Thumbnail.h"
#include "support/BenchReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// A 48-megapixel photo as a phone stores it: 8000 x 6000 with detail everywhere.
bool makePhoto(const QString &path)
{
    // At 4 bytes a pixel this image holds 192,000,000 bytes.
    QImage photo(8000, 6000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 8000, 6000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(photo.rect(), gradient);
    painter.setPen(QPen(Qt::white, 9));
    // This draws 217 lines, one every 37 pixels from x = 0 to 7992, each to the mirrored point on
    // the bottom edge, so the JPEG has fine detail everywhere.
    for (int x = 0; x < 8000; x += 37)
        painter.drawLine(x, 0, 8000 - x, 6000);
    painter.end();
    return photo.save(path, "JPG", 92);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--make"))
        return makePhoto(args.at(2)) ? 0 : 1;

    // This is declared before the path, so a generated photo lasts until main returns.
    QTemporaryDir dir;
    QString path = args.size() > 1 ? args.at(1) : QString();
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("camera.jpg"));
        if (QProcess::execute(args.at(0), {QStringLiteral("--make"), path}) != 0) {
            std::fprintf(stderr, "the test photo could not be made\n");
            return 1;
        }
    }
    std::printf("photo %s, %lld bytes\n", qPrintable(path), QFile(path).size());

    const Thumbnail::Colours colours{Qt::white, Qt::lightGray, Qt::darkGray};
    QSize read;
    const QVector<double> import = Bench::timeRuns(5, [&] {
        const QImage picture = Thumbnail::load(path, Qt::white);
        // This keeps the last run's decoded size, which is printed after the timing.
        read = picture.size();
        mDrawThumbnail(picture, true, Thumbnail::kSmallNominal, colours);
        mDrawThumbnail(picture, false, Thumbnail::kLargeNominal, colours);
    });
    // What a picture chosen in the item forms costs now: the same, plus the print copy.
    qsizetype printBytes = 0;
    const QVector<double> withCopy = Bench::timeRuns(5, [&] {
        bool fewColours = false;
        const QImage photo = Thumbnail::loadPhoto(path, &fewColours);
        const QImage picture = Thumbnail::flatten(photo, Qt::white);
        mDrawThumbnail(picture, true, Thumbnail::kSmallNominal, colours);
        mDrawThumbnail(picture, false, Thumbnail::kLargeNominal, colours);
        printBytes = Thumbnail::printCopy(photo, fewColours).size();
    });
    // The bare job: only the file's bytes, as any import must read them.
    const QVector<double> bare = Bench::timeRuns(5, [&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    });
    std::printf("read as %dx%d\n", read.width(), read.height());
    Bench::report("import of the photo (read, both thumbnails), ms", import);
    Bench::reportAgainst("  against reading the file's bytes", import, bare);
    Bench::report("import with the print copy (read, both thumbnails, print copy), ms", withCopy);
    // The copy's cost is set against the plain import, not against the raw read.
    Bench::reportAgainst("  against the import without it", withCopy, import);
    std::printf("print copy %lld bytes\n", qint64(printBytes));
    Bench::reportPeakMemory("peak memory of the importing process");
    return 0;
}
