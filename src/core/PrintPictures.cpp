/*
 * Builds each item's picture set from a photo in a folder, matched by item code, and writes it
 * through PictureStore, counting the outcomes in a Summary. make() reads every item id and code,
 * lists the folder once, and for each item finds the photo and has setOfPhoto() draw the large and
 * small thumbnails and the print copy. Each set is then written as a change of its own. An
 * unreadable photo is noted and skipped, while a failed write stops the run. Options::defaults()
 * takes colours from the application palette when a GUI application exists.
 */
#include "PrintPictures.h"

#include "PictureStore.h"
#include "PicturesByCode.h"
#include "Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>

namespace PrintPictures
{

Options Options::defaults()
{
    Options options;
    QColor base = Qt::white;
    QColor face(0xc0, 0xc0, 0xc0);
    QColor workspace(0x80, 0x80, 0x80);
    // Without a QGuiApplication there is no palette, so the fixed greys and white above are kept.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        base = palette.color(QPalette::Base);
        face = palette.color(QPalette::Button);
        workspace = palette.color(QPalette::Dark);
    }
    // As the item forms draw them: the small canvas on the window colour, the large on white.
    options.smallColours = {base, face, workspace};
    options.largeColours = {Qt::white, face, workspace};
    return options;
}

QString Summary::text() const
{
    QString text = QCoreApplication::translate(
                       "PrintPictures",
                       "Print pictures made for %1 of %2 items; %3 without a photo in the folder.")
                       .arg(made)
                       .arg(items)
                       .arg(withoutPhoto);
    // Lists at most ten names: with 13 unreadable photos the text gives the count 13, ten names,
    // then "; ...".
    if (!unreadable.isEmpty())
        text += QCoreApplication::translate("PrintPictures", " %1 photos could not be read: %2.")
                    .arg(unreadable.size())
                    .arg(unreadable.mid(0, 10).join(QStringLiteral("; ")) +
                         (unreadable.size() > 10 ? QStringLiteral("; ...") : QString()));
    if (cancelled)
        text += QCoreApplication::translate(
            "PrintPictures", " Cancelled: the items after these were left as they were.");
    if (!failure.isEmpty())
        text += QCoreApplication::translate("PrintPictures", " Stopped: ") + failure;
    return text;
}

bool setOfPhoto(const QString &path, const Options &options, PictureStore::PictureSet *set)
{
    bool fewColours = false;
    // fewColours is filled here and passed unchanged to printCopy.
    const QImage photo = Thumbnail::loadPhoto(path, &fewColours);
    if (photo.isNull())
        return false;
    // Transparent pixels on the window colour, as the item forms lay them.
    const QImage flat = Thumbnail::flatten(photo, options.smallColours.background);
    // Both thumbnails are drawn from the flattened image, while the print copy is made from the
    // photo as loaded.
    set->large = mDrawThumbnail(flat, false, options.largeSide, options.largeColours);
    set->small = mDrawThumbnail(flat, true, Thumbnail::kSmallNominal, options.smallColours);
    set->print = Thumbnail::printCopy(photo, fewColours);
    return true;
}

Summary make(const QString &folder, const Options &options, const Progress &progress)
{
    Summary summary;
    // Checked first, so that a missing folder is one failure rather than a run in which every item
    // counts as without a photo.
    if (!QDir(folder).exists() || !QDir(folder).isReadable()) {
        summary.failure =
            QCoreApplication::translate("PrintPictures", "The folder %1 could not be read.")
                .arg(QDir::toNativeSeparators(folder));
        return summary;
    }
    const Recordset rs =
        OpenQuery(QStringLiteral("select item_id, item_code from tblItem order by item_id"));
    if (!rs.isValid()) {
        summary.failure =
            QCoreApplication::translate("PrintPictures", "The items could not be read: %1")
                .arg(rs.lastError().text());
        return summary;
    }
    const PicturesByCode photos(folder);
    const int total = rs.recordCount();
    for (int row = 0; row < total; ++row) {
        // Checked before counting, so a cancel before row k leaves items at k and the later items
        // untouched.
        if (!goOn(progress, row, total)) {
            summary.cancelled = true;
            break;
        }
        // items counts every item examined, including those without a photo or with an unreadable
        // one.
        ++summary.items;
        const qint32 itemId = rs.value(row, 0).toInt();
        const QString code = rs.value(row, 1).toString();
        const QString path = photos.find(code);
        if (path.isEmpty()) {
            ++summary.withoutPhoto;
            continue;
        }
        PictureStore::PictureSet set;
        if (!setOfPhoto(path, options, &set)) {
            summary.unreadable << QStringLiteral("%1: %2").arg(code.trimmed(),
                                                               QDir::toNativeSeparators(path));
            continue;
        }
        QString error;
        // Each item is written and placed at once, so the items written before a stop keep their
        // new pictures.
        if (!PictureStore::writePictures(itemId, set, &error)) {
            // The item that failed is not counted in made, and the run ends here.
            summary.failure = error;
            break;
        }
        ++summary.made;
    }
    return summary;
}

} // namespace PrintPictures
