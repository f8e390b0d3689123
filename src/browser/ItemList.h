#pragma once

#include "ui/IconList.h"

#include <QPoint>

class QAction;
class QMenu;
struct DragState;

// lvListView: the items of a category, a template, Show All or a search, as 64-pixel thumbnails
// from the picture store. Also the drag source for items and the place of the item menu.
class ItemList : public IconList
{
    Q_OBJECT
public:
    explicit ItemList(DragState *dragState, QWidget *parent = nullptr);

    // Refills the list from gstrListSql and gstrListOwner. False with the database's description
    // in *error when the list query fails (the list is then empty).
    bool mShowListView(QString *error);
    // The same as the list is changed at another desk: the entries still listed stay selected
    // and the view stays where it was scrolled to.
    // wholeAtOnce reads every id before the first screen.
    bool refillKeepingView(QString *error, bool wholeAtOnce = false);

    // The ids of the selected entries, in list order.
    QVector<qint32> selectedItemIds() const;

    int mitmListDown = -1; // row pressed last, -1 for empty space

    QMenu *mnuLvRightMenu;
    QAction *mnuLvCut;
    QAction *mnuLvCopy;
    QAction *mnulvPaste;
    QAction *mnuLvDelete;
    QAction *mnuLvSelectAll;
    QAction *mnuLvExport;

Q_SIGNALS:
    void statusMessage(const QString &text);
    // glngItemId names the double-clicked item: open it in the item record form.
    void itemOpenRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    static QPixmap loadIcon(qint32 itemId);
    bool fill(bool wholeAtOnce, QString *error);
    void readNames(const qint32 *batch, QString *names, int count);

    DragState *m_dragState;
    QPoint m_pressPos;
    bool m_dragStarted = false;
    int m_entryBeforePress = -1;
};
