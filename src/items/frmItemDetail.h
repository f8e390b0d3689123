#pragma once

#include "records/RecordDialog.h"

#include <QVariantList>

class ItemFields;
class PictureArea;
class QKeyEvent;

// "物品详细信息": creates or edits the item named by mMain::glngItemId (0 = a new item). Run
// modal; sets gblnRefreshItemTable after each save and puts glngItemId back to 0 on closing.
class frmItemDetail : public RecordDialog
{
    Q_OBJECT
public:
    explicit frmItemDetail(QWidget *parent = nullptr);

    bool mblnNewItem = false;

    ItemFields *fields;
    PictureArea *picture;

    void mFillCategoryCombo(qint32 catId);
    void mLoadItem(const QString &sql, const QVariantList &bindings);
    void mClearFields();

    bool cmdSave_Click() override;

protected:
    void leaving() override; // glngItemId back to 0

private:
    void Form_Load();
    bool Form_KeyDown(QKeyEvent *event);
};
