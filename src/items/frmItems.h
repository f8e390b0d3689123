#pragma once

#include "core/ItemStore.h"

#include <QMainWindow>

class ItemFields;
class PictureArea;
class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// "物品资料": the items one record at a time, with paging, add, update, delete, a name search
// and the picture import. Opened modeless from the main window; mMain::glngItemId names the one
// item to show, 0 all items.
class frmItems : public QMainWindow
{
    Q_OBJECT
public:
    // Opens the form, or brings the open one to the front (it then keeps what it shows).
    static frmItems *showForm(QWidget *mainWindow);

    explicit frmItems(QWidget *parent = nullptr);

    QString mstrSql;
    qint32 mlngRecordCount = 0;
    qint32 mlngCurrentRecord = 0;
    qint32 mlngItemId = 0;
    bool mblnNewItem = false;

    ItemFields *fields;
    PictureArea *picture;
    QToolBar *rdToolbar;
    QAction *tlbFirst;
    QAction *tlbParvis;
    QAction *tlbNext;
    QAction *tlbLast;
    QAction *tlbAddNew;
    QAction *tlbCancel;
    QAction *tlbUpdate;
    QAction *tlbDelete;
    QAction *tlbShowAll;
    QAction *tlbExit;
    QAction *mnuExit;
    QAction *mnuAdd;
    QAction *mnuUpdate;
    QAction *mnuDelete;
    QAction *mnuShowAll;
    QAction *mnuRefresh;
    QGroupBox *fraSearch;
    QLineEdit *txtSearch;
    QPushButton *cmdSearchCode;
    QWidget *fraFields;

    QString statusPanel(int panel) const; // 1 to 4

    void mShowRecord(const QString &sql, qint32 &position);
    void mClearForNew();
    void mShowStatus(const QString &message);
    void mUpdateToolbar();
    void mFillCategoryCombo(qint32 catId);
    // Saves the shown record; a new one takes its place after the last record.
    ItemStore::SaveResult mSaveItem();
    bool mRemoveItem(qint32 itemId, QString *error);

    void mMoveFirst();
    void mMovePrevious();
    void mMoveNext();
    void mMoveLast();
    void tlbAddNew_Click(); // Add, or Save in add mode
    void mCancelAdd();
    void mUpdateItem();
    void mDeleteRecord();
    void mShowAll();
    void cmdSearchCode_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildActions();
    void buildBody();
    void Form_Load();
    bool Form_KeyDown(QKeyEvent *event);
    void moveTo(qint32 position);
    void saveNewItem();
    void placeControls();

    QWidget *m_body;
    QLabel *m_panels[4];
};
