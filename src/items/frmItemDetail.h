#pragma once

#include <QDialog>
#include <QVariantList>

class ItemFields;
class PictureArea;
class QKeyEvent;
class QPushButton;

// "物品详细信息": creates or edits the item named by mMain::glngItemId (0 = a new item). Run
// modal; sets gblnRefreshItemTable after each save and puts glngItemId back to 0 on closing.
class frmItemDetail : public QDialog
{
    Q_OBJECT
public:
    explicit frmItemDetail(QWidget *parent = nullptr);

    bool mblnNewItem = false;

    ItemFields *fields;
    PictureArea *picture;
    QPushButton *cmdSave;
    QPushButton *cmdSaveExit;
    QPushButton *cmdExit;

    void mFillCategoryCombo(qint32 catId);
    void mLoadItem(const QString &sql, const QVariantList &bindings);
    bool mSaveItem(const QString &pictureFile, QString *error);
    void mClearFields();

    // "保存": false when the save was refused or failed (the user has been told).
    bool cmdSave_Click();
    void cmdSaveExit_Click();

public Q_SLOTS:
    void done(int result) override;

private:
    void Form_Load();
    bool Form_KeyDown(QKeyEvent *event);
};
