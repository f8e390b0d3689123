#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QListView>
#include <QPixmap>
#include <QVector>

#include <functional>

// The entries of an IconList and their icon image list. Icons are loaded the first time an
// entry is painted, so that filling a list of thousands of entries costs no file reads up front,
// and only the most recently painted few thousand are kept.
//
// An entry is the item it stands for, whose id also names its key ("V12") and its icon, and the
// text under the icon. The view is handed the entries a batch at a time as it scrolls
// (canFetchMore/fetchMore), and a text fetcher reads the texts of each batch as it comes. A list
// may also start with only its count and its first ids: the other ids are read when an entry
// beyond them is first asked for, and the count itself may be read only after the first screen
// is painted. A list of a hundred thousand entries thus shows its first screen without reading,
// counting, holding or laying out the rest; the ids it holds are plain numbers.
class IconListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using IconLoader = std::function<QPixmap(qint32 id)>;
    // Reads the texts of `count` entries whose ids start at `ids` into `texts`.
    using TextFetcher = std::function<void(const qint32 *ids, QString *texts, int count)>;
    // Reads every id of the list, in order; false when they could not be read.
    using IdReader = std::function<bool(QVector<qint32> *ids)>;
    // Counts the list's entries; false when they could not be counted.
    using Counter = std::function<bool(int *count)>;
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int kBatch = 500; // about five screens of thumbnails

    static QString keyOf(qint32 id); // "V" and the id

    explicit IconListModel(QObject *parent = nullptr);

    void setIconLoader(IconLoader loader) { m_loader = std::move(loader); }
    // Discards every entry and every icon. `ids` are the list's ids in order; with `readIds`
    // they may be only the first of `count`. A negative count with a `counter` is read when it is
    // first asked for (counted() then tells it); a view asks once its first screen is painted.
    // The first batch is handed to the view at once.
    void setEntries(QVector<qint32> ids, TextFetcher fetcher = {}, int count = -1,
                    IdReader readIds = {}, Counter counter = {});
    // Any listed entry (reading the ids not yet read); its text is read only once the entry has
    // been handed to the view, "" before.
    qint32 entryId(int row);
    // Every listed id, in order (reading those not read yet).
    QVector<qint32> entryIds();
    QString entryText(int row) const { return m_texts.value(row); }
    // Every listed entry, also those not handed to the view yet (counting them if need be).
    int listedCount();
    bool isCounted() const { return m_count >= 0; }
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

Q_SIGNALS:
    // The ids read after the first ones no longer agree with them or with the count: the list
    // changed since it was filled. Only the entries read first are listed until it is refilled.
    void changedSinceFilled();
    // The count of a list filled without it is known.
    void counted(int count);

private:
    // Reads the count of a list filled without it (the list as read when it cannot be counted).
    void countEntries();
    // Reads the ids not read yet; false when the list now ends at those read before.
    bool readAllIds();

    QVector<qint32> m_ids;    // the first of the list, or all of it
    QVector<QString> m_texts; // of the entries handed to the view
    int m_count = 0;          // negative until counted
    int m_shown = 0;          // entries handed to the view, texts read
    int m_generation = 0;
    TextFetcher m_fetcher;
    IdReader m_readIds;
    Counter m_counter;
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
    // Whether anything is listed, without counting a long list (its first batch is always shown).
    bool hasEntries() const { return m_model->rowCount() > 0; }
    QString entryKey(int row) const { return IconListModel::keyOf(m_model->entryId(row)); }
    qint32 entryId(int row) const { return m_model->entryId(row); }
    // Every entry's id: the list as it stands, also when it is found changed while they are read.
    QVector<qint32> entryIds() const { return m_model->entryIds(); }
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
    // Reads the count of a list filled without it once the events in hand are handled.
    void countSoon();
    // The drawing option of the current entry while it is selected (*index then names it);
    // otherwise *index is invalid.
    QStyleOptionViewItem currentCaptionOption(QModelIndex *index) const;

    IconListModel *m_model;
};
