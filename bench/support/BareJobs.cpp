/*
 * Builds the floor the benchmarks are measured against: two bare views, each filled by one
 * forward-only query into a minimal in-memory model, plus helpers that wait for a view to lay out
 * and paint. showQuery runs the SQL on Database::connection(), copies every row, then resets the
 * model in one step, so the view never sees a partial result. Bench::settle is then called on the
 * view to time until its first page is drawn.
 */
#include "BareJobs.h"

#include "core/Database.h"
#include "core/PictureStore.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QToolBar>
#include <QVector>

namespace
{

class ListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces all rows in one reset; the picture cache is emptied too, so every fill reads its
    // pictures from disk again.
    void setRows(QVector<QPair<qint32, QString>> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_pictures.clear();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only rows the view asks for reach here, so in icon mode only painted entries load a
        // picture; the first request for an id reads and converts the BMP, later ones reuse the
        // cached pixmap.
        const auto &row = m_rows.at(index.row());
        if (role == Qt::DisplayRole)
            return row.second;
        if (role != Qt::DecorationRole)
            return {};
        auto it = m_pictures.find(row.first);
        if (it == m_pictures.end())
            // Read from the file on every fill, as the list does: QPixmap's own loading would
            // serve repeated runs from Qt's global pixmap cache instead.
            it = m_pictures.insert(
                row.first, QPixmap::fromImage(QImage(PictureStore::smallPath(row.first), "BMP")));
        return *it;
    }

private:
    QVector<QPair<qint32, QString>> m_rows;
    // Mutable because data() is const yet fills this cache on first use.
    mutable QHash<qint32, QPixmap> m_pictures;
};

class TableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(int columns, QVector<QStringList> rows)
    {
        beginResetModel();
        m_columns = columns;
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // value() yields an empty string for a column the row lacks.
        return m_rows.at(index.row()).value(index.column());
    }

private:
    int m_columns = 0;
    QVector<QStringList> m_rows;
};

} // namespace

namespace Bare
{

List::List(QWidget *parent) : QListView(parent)
{
    setModel(new ListModel(this));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(64, 64));
    setGridSize(QSize(104, 104));
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
}

void List::showQuery(const QString &sql)
{
    QSqlQuery q(Database::connection());
    // Forward-only lets the driver hand over rows without keeping them for scrolling back; column
    // 0 is taken as the id and column 1 as the name.
    q.setForwardOnly(true);
    q.exec(sql);
    QVector<QPair<qint32, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    static_cast<ListModel *>(model())->setRows(std::move(rows));
}

int List::count() const
{
    return model()->rowCount();
}

Table::Table(QWidget *parent) : QTableView(parent)
{
    setModel(new TableModel(this));
    setWordWrap(false);
}

void Table::showQuery(const QString &sql)
{
    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    q.exec(sql);
    // The column count comes from the result's record, so any select works, such as the two-column
    // union in warmUpWidgets.
    const int columns = q.record().count();
    QVector<QStringList> rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << q.value(c).toString();
        rows.append(std::move(cells));
    }
    static_cast<TableModel *>(model())->setRows(columns, std::move(rows));
}

int Table::count() const
{
    return model()->rowCount();
}

} // namespace Bare

namespace Bench
{

void settle(QListView *list)
{
    // For an empty model last is -1 and the wait loop is skipped. Otherwise events are processed
    // until the last row has a non-empty rectangle, meaning the layout has reached the end of the
    // list; grab() then forces the visible page to paint.
    const int last = list->model()->rowCount() - 1;
    QCoreApplication::processEvents();
    while (last >= 0 && list->visualRect(list->model()->index(last, 0)).isEmpty())
        QCoreApplication::processEvents();
    list->viewport()->grab();
}

void settle(QTableView *table)
{
    QCoreApplication::processEvents();
    table->viewport()->grab();
}

void warmUpWidgets()
{
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    w.addToolBar(QStringLiteral("tools"))->addAction(QStringLiteral("Add"));
    w.statusBar()->showMessage(QStringLiteral("ready"));
    auto *table = new Bare::Table(&w);
    // A couple of rows so that the grid's header and cell painting are exercised as well.
    table->showQuery(QStringLiteral("select 1, 'one' union all select 2, 'two'"));
    w.setCentralWidget(table);
    w.showMaximized();
    QCoreApplication::processEvents();
    w.grab();
}

} // namespace Bench
