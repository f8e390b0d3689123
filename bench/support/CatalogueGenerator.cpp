/*
 * Fills a newly opened catalogue with generated categories, items, clients, templates and template
 * placements, then gives each item its picture data. generateCatalogue and generateServerCatalogue
 * first open the data folder, either local or on a server, and then hand over to
 * fillOpenCatalogue. fillOpenCatalogue runs fill inside one transaction and rolls it back when any
 * insert fails. Pictures are written after the commit: on a server they go into the database
 * through PictureStore, otherwise they are written as files at PictureStore's paths. Any failure
 * returns an empty GeneratedCatalogue, with the reason in *error when error is given.
 */
#include "CatalogueGenerator.h"

#include "core/DataFolder.h"
#include "core/Database.h"
#include "core/PictureStore.h"
#include "core/SqlDialect.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

namespace
{

// Item texts cycle through these lists by index (i % 7 and i % 6), so a given colour and material
// pair comes back every 42 items.
const char *const kColours[] = {"red", "blue", "green", "black", "white", "yellow", "grey"};
const char *const kStuffs[] = {"steel", "plastic", "wood", "glass", "brass", "cotton"};

// Draws a square of `side` pixels with an ellipse inset by a fifth on each side and returns it as
// BMP bytes. For side 64 the ellipse starts at 12 and is 38 wide, because 192 / 5 is 38 in integer
// division.
QByteArray sampleBitmap(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0xe8, 0xf0));
    QPainter p(&image);
    p.setBrush(QColor(0x30, 0x70, 0xc0));
    p.drawEllipse(side / 5, side / 5, side * 3 / 5, side * 3 / 5);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Executes a query that is already prepared and bound; the driver's message is copied out only
// when error is non-null.
bool run(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

// An insert whose new id is read back: a server gives it from the insert itself.
void prepareInsert(QSqlQuery &q, const QString &insert)
{
    q.prepare(Database::dialect().returningId(insert));
}

// On a server the new id comes back as the insert's result row, which is why prepareInsert is
// used. If that row is missing the id is 0; otherwise the driver's last insert id is used.
qint32 insertedId(QSqlQuery &q)
{
    if (Database::isServer())
        return q.next() ? q.value(0).toInt() : 0;
    return q.lastInsertId().toInt();
}

// Counts as success only when the file opened and every byte was written; a short write is a
// failure.
bool writeAll(const QByteArray &bytes, const QString &path, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}

// Inserts in dependency order: items need category ids, and templates and placements need item
// ids. It stops at the first failing insert, leaving `out` counting only the rows inserted so far.
bool fill(const CatalogueOptions &o, GeneratedCatalogue &out, QString *error)
{
    QSqlQuery q(Database::connection());
    prepareInsert(q,
                  QStringLiteral("insert into tblCategory (cat_parentid, cat_name) values (?, ?)"));
    // Breadth first, four levels: each level's nodes get children until the total is reached.
    QVector<qint32> level{1};
    QVector<qint32> all;
    const int fanOut[] = {8, 8, 6, 6};
    // Level sizes are at most 8, 64, 384 and 2304, capped by o.categories. For example, 200
    // categories gives 8 nodes, then 64, then 128 of the possible 384.
    for (int depth = 0; depth < 4 && out.categories < o.categories; ++depth) {
        QVector<qint32> next;
        for (const qint32 parent : qAsConst(level)) {
            for (int i = 0; i < fanOut[depth] && out.categories < o.categories; ++i) {
                q.addBindValue(parent);
                q.addBindValue(QStringLiteral("Cat %1").arg(out.categories + 1));
                if (!run(q, error))
                    return false;
                next.append(insertedId(q));
                all.append(next.last());
                ++out.categories;
            }
        }
        level = next;
    }
    // all.first() is the first category inserted, a child of root id 1; the root itself is used
    // when no categories were made.
    out.bigCategoryId = all.isEmpty() ? 1 : all.first(); // the root's first child
    // Clamps the item spread to between 1 and the number of categories. With 200 of 200, item i
    // goes to all[i % 200]; with 1, every item goes to the big category.
    const int spread = qBound(1, o.itemCategories, qMax(1, int(all.size())));

    q.prepare(QStringLiteral("insert into tblItem (item_catid, item_code, item_name, item_price, "
                             "item_UnitAmount, item_weight, item_spec, item_color, item_outlook, "
                             "item_stuff, item_annotate, item_createdate, item_lastmodifydate) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-03-14', "
                             "'2026-03-14')"));
    for (int i = 0; i < o.items; ++i) {
        const QString colour = QLatin1String(kColours[i % 7]);
        const QString stuff = QLatin1String(kStuffs[i % 6]);
        q.addBindValue(all.isEmpty() ? 1 : all.at(i % spread));
        // The code is zero-padded to six digits, so item 42 gets K-000042.
        q.addBindValue(QStringLiteral("K-%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1 %2 article %3").arg(colour, stuff).arg(i));
        // Prices run from 1.50 to 997.50 and repeat every 997 items.
        q.addBindValue(QString::number(1 + i % 997) + QStringLiteral(".50"));
        q.addBindValue(QStringLiteral("12 pcs"));
        q.addBindValue(QStringLiteral("%1 g").arg(10 + i % 400));
        q.addBindValue(QStringLiteral("%1 x %2 mm").arg(10 + i % 90).arg(20 + i % 70));
        q.addBindValue(colour);
        q.addBindValue(QStringLiteral("matt"));
        q.addBindValue(stuff);
        q.addBindValue(QStringLiteral("generated item number %1 for timing").arg(i));
        if (!run(q, error))
            return false;
        ++out.items;
    }

    q.prepare(QStringLiteral(
        "insert into tblClient (clt_companyname, clt_address, clt_linkman, clt_phone, clt_email, "
        "clt_createdate) values (?, ?, ?, ?, ?, '2026-03-14')"));
    for (int c = 0; c < o.clients; ++c) {
        q.addBindValue(QStringLiteral("Client %1 Trading Co.").arg(c + 1));
        q.addBindValue(QStringLiteral("%1 Harbour Road").arg(c + 1));
        q.addBindValue(QStringLiteral("Contact %1").arg(c + 1));
        // Phone numbers start at 555-0000, with c zero-padded to four digits.
        q.addBindValue(QStringLiteral("555-%1").arg(c, 4, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("sales%1@example.com").arg(c + 1));
        if (!run(q, error))
            return false;
        ++out.clients;
    }

    QSqlQuery place(Database::connection());
    // A second query object, because the template insert in q and the placement insert are both
    // executed inside the same loop.
    place.prepare(QStringLiteral("insert into tblTemplateImage (tpi_tplid, tpi_itemid) "
                                 "values (?, ?)"));
    prepareInsert(
        q, QStringLiteral(
               "insert into tblTemplate (tpl_clientid, tpl_templateid, "
               "tpl_printtitle, tpl_printcontent, tpl_linkman, tpl_linkphone, tpl_createdate) "
               "values (?, ?, ?, ?, ?, ?, '2026-03-14')"));
    for (int t = 0; t < o.templates; ++t) {
        // Client ids are taken in turn from 1, and 0 is used when there are no clients.
        q.addBindValue(o.clients > 0 ? 1 + t % o.clients : 0);
        q.addBindValue(1 + t % 4);
        q.addBindValue(QStringLiteral("Price list %1").arg(t + 1));
        q.addBindValue(QStringLiteral("Our offer for the season"));
        q.addBindValue(QStringLiteral("Contact %1").arg(t + 1));
        q.addBindValue(QStringLiteral("555-0100"));
        if (!run(q, error))
            return false;
        const qint32 tplId = insertedId(q);
        for (int k = 0; k < o.itemsPerTemplate && o.items > 0; ++k) {
            place.addBindValue(tplId);
            // Placements walk the item ids consecutively across templates and wrap at o.items.
            // With 10 per template, template 0 gets items 1 to 10 and template 1 gets items 11 to
            // 20.
            place.addBindValue(1 + (t * o.itemsPerTemplate + k) % o.items);
            if (!run(place, error))
                return false;
        }
        ++out.templates;
    }
    return true;
}

} // namespace

namespace
{

GeneratedCatalogue fillOpenCatalogue(const CatalogueOptions &options, QString *error)
{
    GeneratedCatalogue out;
    QSqlDatabase db = Database::connection();
    // Wrapping every insert in one transaction means a failing fill leaves no generated rows
    // behind.
    db.transaction();
    if (!fill(options, out, error)) {
        db.rollback();
        return GeneratedCatalogue();
    }
    db.commit();

    // Item ids start at 1 in a new catalogue.
    const QByteArray small = options.smallPictures ? sampleBitmap(64) : QByteArray();
    const QByteArray large = options.largePictures ? sampleBitmap(304) : QByteArray();
    if (Database::isServer()) {
        // A team catalogue keeps its pictures in the database: they go in through the store.
        if (!options.smallPictures && !options.largePictures)
            return out;
        // When only one size is asked for, that image stands in for the other, since writePictures
        // takes both.
        const QImage smallImage = QImage::fromData(options.smallPictures ? small : large);
        const QImage largeImage = QImage::fromData(options.largePictures ? large : small);
        for (int id = 1; id <= out.items; ++id)
            if (!PictureStore::writePictures(id, largeImage, smallImage, error))
                return GeneratedCatalogue();
        return out;
    }
    // Picture files are written for ids 1 to out.items, which relies on item ids starting at 1 in
    // a new catalogue.
    for (int id = 1; id <= out.items; ++id) {
        if (options.smallPictures && !writeAll(small, PictureStore::smallPath(id), error))
            return GeneratedCatalogue();
        if (options.largePictures && !writeAll(large, PictureStore::largePath(id), error))
            return GeneratedCatalogue();
    }
    return out;
}

} // namespace

GeneratedCatalogue generateCatalogue(const QString &folder, const CatalogueOptions &options,
                                     QString *error)
{
    // The data folder must be opened first, because fill works on Database::connection().
    if (!DataFolder::use(folder, error))
        return {};
    return fillOpenCatalogue(options, error);
}

GeneratedCatalogue generateServerCatalogue(const ServerAddress &address, const QString &folder,
                                           const CatalogueOptions &options, QString *error)
{
    if (!DataFolder::useServer(address, folder, error))
        return {};
    return fillOpenCatalogue(options, error);
}
