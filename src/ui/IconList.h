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
//
// Every entry's id is known from the start, but the view is handed the entries a batch at a time
// as it scrolls (canFetchMore/fetchMore), and a text fetcher, when given, reads the texts of each
// batch as it comes: a list of a hundred thousand entries shows its first screen without reading
// or laying out the rest.
class IconListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using IconLoader = std::function<QPixmap(qint32 id)>;
    // Fills in the texts of `count` entries starting at `entries`.
    using TextFetcher = std::function<void(ListEntry *entries, int count)>;
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int kBatch = 500; // about five screens of thumbnails

    static QString keyOf(qint32 id); // "V" and the id

    explicit IconListModel(QObject *parent = nullptr);

    void setIconLoader(IconLoader loader) { m_loader = std::move(loader); }
    // Discards every entry and every icon. The first batch is handed to the view at once.
    void setEntries(QVector<ListEntry> entries, TextFetcher fetcher = {});
    // Any listed entry; its text is read only once the entry has been handed to the view.
    const ListEntry &entry(int row) const { return m_entries.at(row); }
    int listedCount() const { return m_entries.size(); }
    QPixmap icon(int row) const;

    // Hands the view every entry up to `row` (and the rest of its batch), or all of them.
    void fetchUpTo(int row);
    void fetchAll();
    // Counts the fillings, so that work spread over events can tell that the list was refilled.
    int generation() const { return m_generation; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QVector<ListEntry> m_entries;
    int m_shown = 0; // entries handed to the view, texts read
    int m_generation = 0;
    TextFetcher m_fetcher;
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
    // Every listed entry, also those not yet scrolled to.
    int entryCount() const { return m_model->listedCount(); }
    QString entryKey(int row) const { return IconListModel::keyOf(m_model->entry(row).id); }
    qint32 entryId(int row) const { return m_model->entry(row).id; }
    QString entryText(int row) const;
    bool isEntrySelected(int row) const;
    void setEntrySelected(int row, bool selected);

    // Selects every listed entry, reading the ones not yet scrolled to first.
    void selectAll() override;
    // Reads every entry not yet scrolled to, with progress when there are many; false when the
    // list was refilled meanwhile.
    bool fetchAllEntries();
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
