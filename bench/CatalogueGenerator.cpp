/*
 * Fills a fresh catalogue folder with generated data for the benchmarks. It points the data folder
 * at the given path, prepares the picture folders and database, then inserts a breadth-first
 * category tree and a run of items in one transaction. After that it writes picture files named by
 * the ids 1 to `items`: the same small bitmap for every id, and one framed large bitmap for the
 * first `largePictures` ids. The returned counts say how much was actually inserted.
 */
#include "CatalogueGenerator.h"

#include "core/Command.h"
#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/Thumbnail.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

QByteArray sampleBitmap()
{
    // A 64×64 disc on a pale ground, encoded once as BMP in memory; every small picture file gets
    // these same bytes.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0xe8, 0xf0));
    QPainter p(&image);
    p.setBrush(QColor(0x30, 0x70, 0xc0));
    p.drawEllipse(12, 12, 40, 40);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A framed 304-pixel picture as the item editor stores it: a landscape photograph reduced into
// the top-left 302 pixels.
QByteArray sampleLargeBitmap()
{
    QImage photo(480, 360, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(0x7a, 0xb8, 0xe8));
    sky.setColorAt(1, QColor(0xf0, 0xe0, 0xc0));
    p.fillRect(photo.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x40, 0x30));
    p.drawEllipse(140, 90, 200, 200);
    p.setBrush(QColor(0x30, 0x80, 0x40));
    p.drawRect(0, 280, 480, 80);
    p.end();
    const Thumbnail::Colours colours{Qt::white, QColor(0xf0, 0xf0, 0xf0), QColor(0xab, 0xab, 0xab)};
    // The 480×360 scene is passed through the program's own thumbnail drawing at 304 pixels, so
    // the large file matches what the editor writes.
    const QImage framed = mDrawThumbnail(photo, false, 304, colours);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    framed.save(&buffer, "BMP");
    return bytes;
}

} // namespace

GeneratedCatalogue generateCatalogue(const QString &folder, int categories, int items,
                                     QString *error, int largePictures)
{
    GeneratedCatalogue out;
    // The path is set first, before the picture folders and the database are prepared in it.
    DataFolder::setPath(folder);
    // On failure the result keeps all counts at zero.
    if (!EnsurePictureFolders(error) || !Database::open(folder, error))
        return out;

    QSqlDatabase db = Database::connection();
    // Categories and items go in under one transaction, committed only after the last item.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (?, ?)"));
    // Breadth first, four levels: each level's nodes get children until the total is reached.
    QVector<qint32> level{1};
    const int fanOut[] = {8, 8, 6, 6};
    // At most 8 + 64 + 384 + 2304 = 2760 nodes fit in four levels. For 2,000, the first three
    // levels take 456 nodes and the fourth takes 1,544, so 257 third-level parents get six
    // children each and the 258th gets two.
    for (int depth = 0; depth < 4 && out.categories < categories; ++depth) {
        QVector<qint32> next;
        for (const qint32 parent : qAsConst(level)) {
            for (int i = 0; i < fanOut[depth] && out.categories < categories; ++i) {
                q.addBindValue(parent);
                q.addBindValue(QStringLiteral("Cat %1").arg(out.categories + 1));
                q.exec();
                // Each new id becomes a parent for the next level.
                next.append(q.lastInsertId().toInt());
                ++out.categories;
            }
        }
        level = next;
    }
    // All items go into this one category; its id is fixed here rather than read back from the
    // inserts.
    out.bigCategoryId = 2; // the first top-level category

    q.prepare(QStringLiteral("insert into tblItem (item_catid, item_code, item_name, item_price, "
                             "item_spec, item_color, item_createdate, item_lastmodifydate) "
                             "values (?, ?, ?, ?, ?, ?, '2026-01-01', '2026-01-01')"));
    const QString colours[] = {QStringLiteral("red"), QStringLiteral("blue"),
                               QStringLiteral("green"), QStringLiteral("black")};
    for (int i = 1; i <= items; ++i) {
        q.addBindValue(out.bigCategoryId);
        // The code is zero-padded to six digits, e.g. item 42 gives "K-000042".
        q.addBindValue(QStringLiteral("K-%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("Item %1").arg(i));
        // The price cycles below 97, e.g. item 100 gives "3.5".
        q.addBindValue(QString::number(i % 97 + 0.5));
        q.addBindValue(QStringLiteral("size %1 steel").arg(i % 13));
        q.addBindValue(colours[i % 4]);
        // Stops at the first failed insert; out.items then counts only the rows inserted before
        // it.
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return out;
        }
        ++out.items;
    }
    db.commit();

    const QByteArray bitmap = sampleBitmap();
    for (int id = 1; id <= items; ++id) {
        QFile file(PictureStore::smallPath(id));
        if (file.open(QIODevice::WriteOnly))
            file.write(bitmap);
    }
    const QByteArray large = largePictures > 0 ? sampleLargeBitmap() : QByteArray();
    // For 20,000 items and 500 large pictures, only ids 1–500 get a large file; with zero or
    // fewer, nothing is written.
    for (int id = 1; id <= qMin(items, largePictures); ++id) {
        QFile file(PictureStore::largePath(id));
        if (file.open(QIODevice::WriteOnly))
            file.write(large);
    }
    return out;
}
