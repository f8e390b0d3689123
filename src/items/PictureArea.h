#pragma once

#include "core/ItemStore.h"

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QtGlobal>

class QLineEdit;
class QPushButton;
class QWidget;
class ThumbnailCanvas;

// The picture controls of an item form: the browse button, the chosen-file box and the two
// canvases. The widgets are children of the given parent; the form places them where it wants.
class PictureArea : public QObject
{
    Q_OBJECT
public:
    // largeSide: the large canvas in pixels (its drawn part is always 302 square).
    PictureArea(int largeSide, QWidget *parent);

    QPushButton *cmdBrowse;
    QLineEdit *txtPicFile;
    QWidget *picBigBorder; // clips the large canvas to its drawn part
    ThumbnailCanvas *picBigThumb;
    ThumbnailCanvas *picThumb;

    // Asks for a file and draws both thumbnails of it; returns whether a picture was taken.
    bool cmdBrowse_Click();
    // Draws both thumbnails of a file; false with "Open file error!" shown when it is no picture.
    bool importFile(const QString &fileName);

    // The item's stored files, or empty canvases where it has none; the chosen-file box empties.
    void showStored(qint32 itemId);
    void clear();
    // The set made from the chosen file (both canvases and its print copy); nullopt when no new
    // file was chosen since loading.
    std::optional<ItemStore::PicturePair> chosenPictures() const;
    QString chosenFile() const;

private:
    QWidget *m_parent;
    int m_largeSide;
    QByteArray m_printCopy; // of the chosen file, written with the thumbnails
};
