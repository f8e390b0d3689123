/*
 * The item editor dialog: one frame holds an ItemFields and a PictureArea, and the dialog's button
 * column sits beside it. It loads the item whose id is in mMain::glngItemId, or starts empty when
 * that id is 0, and saves through saveItemForm. mblnNewItem decides whether a save passes id 0 (a
 * new row) or the loaded id. Any row write sets gblnRefreshItemTable, the flag the item grid is
 * set to watch, and leaving() resets the flag and the id together.
 */
#include "frmItemDetail.h"

#include "ItemBoxes.h"
#include "ItemFields.h"
#include "ItemSave.h"
#include "PictureArea.h"
#include "ThumbnailCanvas.h"
#include "core/Globals.h"
#include "core/ItemStore.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "ui/KeyPreview.h"
#include "ui/Placement.h"
#include "ui/Prompts.h"
#include "ui/ReloadQuestion.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
} // namespace

frmItemDetail::frmItemDetail(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(QStringLiteral("frmItemDetail"));
    setWindowTitle(tr("物品详细信息"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    fields = new ItemFields(ItemFields::Owner::EditorDialog, frame);
    // A large side of 306 is wider than picBigBorder's fixed size, so the border clips the canvas.
    picture = new PictureArea(306, frame);

    // Picture area: browse button and file box, the large canvas, then the small canvas beside
    // the dates.
    auto *browseRow = new QHBoxLayout;
    browseRow->addWidget(picture->cmdBrowse, 1);
    browseRow->addWidget(picture->txtPicFile, 1);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(picture->picThumb, 0, Qt::AlignTop);
    bottomRow->addWidget(fields->dateBlock, 1, Qt::AlignVCenter);
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->setSpacing(3);
    pictureColumn->addLayout(browseRow);
    pictureColumn->addWidget(picture->picBigBorder);
    pictureColumn->addLayout(bottomRow);
    pictureColumn->addStretch(1);

    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->addLayout(pictureColumn);
    frameLayout->addSpacing(8);
    frameLayout->addWidget(fields, 1, Qt::AlignTop);

    for (QPushButton *b : {cmdSave, cmdSaveExit, cmdExit})
        b->setFixedSize(100, 22);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame, 1);
    layout->addLayout(buttonColumn());
    // The design size, unless the fonts of this desktop need more room.
    setFixedSize(sizeHint().expandedTo(QSize(743, 420)));
    centreOnOwner(this, parent);

    // Escape closes the dialog through reject(), as a cancel.
    new KeyPreview(this, [this](QKeyEvent *e) { return Form_KeyDown(e); });

    // Runs last, once every box and the combo exist.
    Form_Load();
}

void frmItemDetail::Form_Load()
{
    // loadRow() already refilled the combo through the category box's signal; this refill selects
    // by the stored id again, and a text that is not a number gives 0, which selects the first
    // entry.
    if (mMain::glngItemId != 0) {
        mblnNewItem = false;
        mLoadItem(ListStatements::item(mMain::glngItemId), {});
        bool isNumber = false;
        const qint32 catId = fields->text(ItemBox::Category).toInt(&isNumber);
        mFillCategoryCombo(isNumber ? catId : 0);
    } else {
        // The category box ends with the first non-root category selected and its id written in,
        // because the clear below sets "0" and that refills the combo.
        mblnNewItem = true;
        mFillCategoryCombo(0);
        mClearFields();
    }
}

bool frmItemDetail::Form_KeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    reject();
    return true;
}

void frmItemDetail::mFillCategoryCombo(qint32 catId)
{
    fields->mFillCategoryCombo(catId);
}

// An invalid query or an empty result clears the form as for a new item, but mblnNewItem is left
// as it was.
void frmItemDetail::mLoadItem(const QString &sql, const QVariantList &bindings)
{
    const Recordset rs = OpenQuery(sql, bindings);
    if (!rs.isValid() || rs.recordCount() == 0) {
        mClearFields();
        return;
    }
    fields->loadRow(rs);
    picture->showStored(rs.value(QStringLiteral("item_id")).toInt());
}

// The dialog has an id box, so both hidden boxes are cleared here.
void frmItemDetail::mClearFields()
{
    fields->clearBoxes(ItemFields::visibleIndices());
    fields->clearBoxes({ItemBox::Id, ItemBox::Category});
    fields->setDates(QString(), QString());
    picture->clear();
}

// Returns whether the whole save succeeded. A row can be written even when the save as a whole
// fails, so the new id and the refresh flag are taken first, before the conflict and error checks.
bool frmItemDetail::cmdSave_Click()
{
    const ItemStore::SaveResult result =
        saveItemForm(this, fields, picture, mblnNewItem ? 0 : mMain::glngItemId);
    if (result.nameMissing)
        return false;
    if (result.rowWritten) {
        if (mblnNewItem) {
            mMain::glngItemId = result.itemId;
            fields->setText(ItemBox::Id, QString::number(result.itemId));
            // The row exists from here on: should the pictures fail, the next save must update
            // it rather than store the item a second time.
            mblnNewItem = false;
        }
        mMain::gblnRefreshItemTable = true;
    }
    if (result.changedElsewhere) {
        // On a conflict the user may reload the row now stored under the current id; the save
        // still counts as failed.
        if (askReload(this, result.error))
            mLoadItem(ListStatements::item(mMain::glngItemId), {});
        return false;
    }
    if (!result.saved()) {
        Prompts::error(this, result.error);
        return false;
    }
    mblnNewItem = false;
    mMain::gblnRefreshItemTable = true;
    return true;
}

// Clearing the id makes the next opening of the dialog start a new item.
void frmItemDetail::leaving()
{
    mblnNewItem = false;
    mMain::glngItemId = 0;
}
