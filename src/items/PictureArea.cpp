/*
 * Creates the picture controls as children of the form and fills the two canvases either from a
 * chosen file or from an item's stored pictures. An import draws both thumbnails and the print
 * copy from one decoded photo, then puts the file's absolute path into the box. A non-empty path
 * is what makes chosenPictures() hand over the canvases' images and the print copy; showStored()
 * and clear() empty both the box and the print copy, so it gives nullopt until the next import.
 */
#include "PictureArea.h"

#include "ThumbnailCanvas.h"
#include "core/DataFolder.h"
#include "core/PictureStore.h"
#include "core/Thumbnail.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

// The large canvas is a child of picBigBorder, whose size is fixed to the nominal large side, so a
// wider canvas (306 in the editor dialog) is clipped to the border. The small canvas uses the
// palette's base colour; the large one is white.
PictureArea::PictureArea(int largeSide, QWidget *parent)
    : QObject(parent), m_parent(parent), m_largeSide(largeSide)
{
    const QPalette palette = QApplication::palette();
    cmdBrowse = new QPushButton(tr("请选择图片.."), parent);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setFont(QFont(QStringLiteral("宋体"), 9));
    txtPicFile = new QLineEdit(parent);
    txtPicFile->setObjectName(QStringLiteral("txtPicFile"));
    txtPicFile->setReadOnly(true);

    picBigBorder = new QWidget(parent);
    picBigBorder->setObjectName(QStringLiteral("picBigBorder"));
    picBigBorder->setFixedSize(Thumbnail::kLargeNominal, Thumbnail::kLargeNominal);
    picBigThumb = new ThumbnailCanvas(largeSide, Qt::white, picBigBorder);
    picBigThumb->setObjectName(QStringLiteral("picBigThumb"));
    picThumb = new ThumbnailCanvas(Thumbnail::kSmallNominal, palette.color(QPalette::Base), parent);
    picThumb->setObjectName(QStringLiteral("picThumb"));

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
}

// A cancelled dialog returns false and shows no message.
bool PictureArea::cmdBrowse_Click()
{
    // Spaces, not semicolons, separate the patterns of a Qt filter.
    const QString fileName =
        Prompts::instance().openFileName(m_parent, tr("Please select picture:"), DataFolder::path(),
                                         tr("Picture File(*.BMP *.JPG *.GIF)"));
    if (fileName.isEmpty()) // cancelled
        return false;
    return importFile(fileName);
}

bool PictureArea::importFile(const QString &fileName)
{
    // Only the last three letters decide; a longer extension such as ".jpeg" is passed over.
    const QString extension = fileName.right(3).toLower();
    if (extension != QLatin1String("bmp") && extension != QLatin1String("jpg") &&
        extension != QLatin1String("gif"))
        return false;

    const QPalette palette = QApplication::palette();
    bool fewColours = false;
    // loadPhoto reports through fewColours, which is passed on to printCopy below.
    const QImage photo = Thumbnail::loadPhoto(fileName, &fewColours);
    const QImage picture = Thumbnail::flatten(photo, palette.color(QPalette::Base));
    // Returning here before anything is cleared leaves the earlier picture, print copy and path as
    // they were.
    if (picture.isNull()) {
        Prompts::error(m_parent, tr("Open file error!"));
        return false;
    }
    const QColor face = palette.color(QPalette::Button);
    const QColor workspace = palette.color(QPalette::Dark);
    picThumb->clear();
    picBigThumb->clear();
    picThumb->setImage(mDrawThumbnail(picture, true, Thumbnail::kSmallNominal,
                                      {picThumb->background(), face, workspace}));
    picBigThumb->setImage(
        mDrawThumbnail(picture, false, m_largeSide, {picBigThumb->background(), face, workspace}));
    // Made now, from the photo the thumbnails were drawn from: the three always show one picture.
    m_printCopy = Thumbnail::printCopy(photo, fewColours);
    // Set last, after both canvases and the print copy, so the path only appears once the whole
    // set is ready.
    txtPicFile->setText(QFileInfo(fileName).absoluteFilePath());
    return true;
}

// A stored image resizes its canvas to that image; a missing one only clears it, so the canvas
// keeps its last size.
void PictureArea::showStored(qint32 itemId)
{
    txtPicFile->clear();
    m_printCopy.clear();
    const QImage large = PictureStore::readLarge(itemId);
    const QImage small = PictureStore::readSmall(itemId);
    if (large.isNull())
        picBigThumb->clear();
    else
        picBigThumb->setImage(large);
    if (small.isNull())
        picThumb->clear();
    else
        picThumb->setImage(small);
}

void PictureArea::clear()
{
    txtPicFile->clear();
    m_printCopy.clear();
    picBigThumb->clear();
    picThumb->clear();
}

QString PictureArea::chosenFile() const
{
    return txtPicFile->text().trimmed();
}

// The images are returned as the canvases hold them, so they are stored exactly as drawn.
std::optional<ItemStore::PicturePair> PictureArea::chosenPictures() const
{
    if (chosenFile().isEmpty())
        return std::nullopt;
    return ItemStore::PicturePair{picBigThumb->image(), picThumb->image(), m_printCopy};
}
