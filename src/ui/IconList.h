#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QListView>
#include <QPixmap>
#include <QVector>

#include <functional>

// One entry of an icon list: the item it stands for, whose id also names its key ("V12") and
// its icon, and the text under the icon. Kept this small because a list may hold every item.
struct ListEntry {
    qint32 id;
    QString text;
};
// Moved as plain memory when a list of thousands grows, not entry by entry into a new block.
Q_DECLARE_TYPEINFO(ListEntry, Q_RELOCATABLE_TYPE);

// The entries of an IconList and their icon image list. Icons are loaded the first time an
// entry is painted, so that filling a list of thousands of entries costs no file reads up front,
// and only the most recently painted few thousand are kept.
class IconListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using IconLoader = std::function<QPixmap(qint32 id)>;
    static constexpr int KeyRole = Qt::UserRole + 1;

    static QString keyOf(qint32 id); // "V" and the id

    explicit IconListModel(QObject *parent = nullptr);

    void setIconLoader(IconLoader loader) { m_loader = std::move(loader); }
    void setEntries(QVector<ListEntry> entries); // discards every entry and every icon
    const ListEntry &entry(int row) const { return m_entries.at(row); }
    QPixmap icon(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QVector<ListEntry> m_entries;
    IconLoader m_loader;
    mutable QCache<qint32, QPixmap> m_icons{4000};
};

// A large-icon list with several entries selectable (Ctrl, Shift), addressed by row.
class IconList : public QListView
{
    Q_OBJECT
public:
    explicit IconList(QWidget *parent = nullptr);

    IconListModel *entries() const { return m_model; }
    int entryCount() const { return m_model->rowCount(); }
    QString entryKey(int row) const { return IconListModel::keyOf(m_model->entry(row).id); }
    qint32 entryId(int row) const { return m_model->entry(row).id; }
    QString entryText(int row) const { return m_model->entry(row).text; }
    bool isEntrySelected(int row) const;
    void setEntrySelected(int row, bool selected);
    QVector<int> selectedRows() const; // in list order

    // The row under a point of the viewport, or -1 on empty space.
    int hitTest(const QPoint &viewportPos) const;
    // The entry the user last chose: the current one if selected, else the first selected; -1.
    int selectedEntry() const;

    QModelIndex indexAt(const QPoint &point) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // The drawing option of the current entry while it is selected (*index then names it);
    // otherwise *index is invalid.
    QStyleOptionViewItem currentCaptionOption(QModelIndex *index) const;

    IconListModel *m_model;
};
