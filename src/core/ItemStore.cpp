#include "ItemStore.h"

#include "Command.h"
#include "PictureStore.h"
#include "RowWriter.h"

#include <QCoreApplication>
#include <QVariant>

#include <memory>

namespace
{

const QString kTable = QStringLiteral("tblItem");
const QString kCategoryColumn = QStringLiteral("item_catid");

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The category id arrives as the text of its box; anything but a whole number is refused, as
// the column would refuse it.
bool bindValues(QVariantList &bound, const ItemStore::Values &values, QString *error)
{
    for (const QString &column : ItemStore::columns()) {
        const QString text = values.value(column);
        if (column == kCategoryColumn) {
            bool ok = false;
            const int id = text.trimmed().toInt(&ok);
            if (!ok) {
                fail(error, QCoreApplication::translate("ItemStore",
                                                        "The category id \"%1\" is not a number.")
                                .arg(text));
                return false;
            }
            bound << id;
        } else {
            bound << RowWriter::fromText(column, text);
        }
    }
    return true;
}

} // namespace

namespace ItemStore
{

const QStringList &columns()
{
    static const QStringList names = {
        QStringLiteral("item_code"),           QStringLiteral("item_catid"),
        QStringLiteral("item_name"),           QStringLiteral("item_createdate"),
        QStringLiteral("item_lastmodifydate"), QStringLiteral("item_price"),
        QStringLiteral("item_UnitAmount"),     QStringLiteral("item_spec"),
        QStringLiteral("item_weight"),         QStringLiteral("item_stuff"),
        QStringLiteral("item_outlook"),        QStringLiteral("item_color"),
        QStringLiteral("item_annotate"),
    };
    return names;
}

bool insertItem(const Values &values, qint32 *newId, QString *error)
{
    QVariantList bound;
    return bindValues(bound, values, error) &&
           RowWriter::insert(kTable, columns(), bound, newId, error);
}

bool updateItem(qint32 itemId, const Values &values, RowWriter::Version *version, QString *error)
{
    QVariantList bound;
    return bindValues(bound, values, error) &&
           RowWriter::update(kTable, QStringLiteral("item_id"), itemId, columns(), bound, version,
                             QStringLiteral("item"), error);
}

SaveResult saveItem(qint32 itemId, Values values, const PicturePair *pictures, const QString &today,
                    RowWriter::Version *version)
{
    SaveResult result;
    if (values.value(QStringLiteral("item_name")).trimmed().isEmpty()) {
        result.nameMissing = true;
        return result;
    }
    QString &modify = values[QStringLiteral("item_lastmodifydate")];
    if (modify.isEmpty())
        modify = today;
    QString &create = values[QStringLiteral("item_createdate")];
    if (create.isEmpty())
        create = today;
    result.createDate = create;
    result.modifyDate = modify;

    result.itemId = itemId;
    // The row and its new pictures are one change: the pictures are staged before the row
    // commits and put in place after, so a failure or a crash never leaves half of it.
    std::unique_ptr<PictureStore::Change> change;
    const RowWriter::Version read = version ? *version : RowWriter::Version();
    const bool written = inTransaction(
        [&](QString *failure) {
            change = std::make_unique<PictureStore::Change>(); // a run undone drops its own
            if (version)
                *version = read;
            result.itemId = itemId;
            return (itemId == 0 ? insertItem(values, &result.itemId, failure)
                                : updateItem(itemId, values, version, failure)) &&
                   (!pictures || change->stage(result.itemId, *pictures, failure));
        },
        &result.error);
    if (!written) {
        // Nothing was written: the form still holds the version it read.
        result.changedElsewhere = version && version->changedElsewhere;
        if (version) {
            *version = read;
            version->changedElsewhere = result.changedElsewhere;
        }
        return result;
    }
    if (itemId == 0 && version)
        *version = RowWriter::Version(); // a new row starts at version 0
    result.rowWritten = true;
    result.picturesWritten = change->place(&result.error);
    return result;
}

} // namespace ItemStore
