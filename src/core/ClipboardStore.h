#pragma once

#include "ItemTransfer.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// The program's own clipboard, the table tblClipboard: the ids of the items of one cut or copy,
// kept across runs. What a paste changes is worked out first (plan*) and then applied in one
// transaction (apply*), so a failing paste leaves the catalogue as it was.
namespace ClipboardStore
{

inline const QString kModeCut = QStringLiteral("cut");
inline const QString kModeCopy = QStringLiteral("copy");
inline const QString kSortFile = QStringLiteral("file");         // taken from a category's list
inline const QString kSortTemplate = QStringLiteral("template"); // taken from a template's list

struct Entry {
    QString mode;
    QString sort;
    qint32 objectId = 0;
};

// Replaces the clipboard with these items, in one transaction.
bool fill(const QVector<qint32> &itemIds, const QString &mode, const QString &sort,
          QString *error = nullptr);
// Every entry, in the table's order.
bool read(QVector<Entry> *entries, QString *error = nullptr);

// A paste into a category.
struct CategoryPaste {
    QVector<qint32> moves;       // cut items filed elsewhere: they move to the target
    QVector<qint32> refused;     // cut items already in the target: one warning each
    QVector<qint32> copies;      // copied items: a new record each, pictures included
    bool clearClipboard = false; // a cut is pasted only once
    // Entries cut or copied from a template's list: they go only onto templates, so a category
    // paste leaves them (and the clipboard) as they are.
    int fromTemplate = 0;
};
// Entries whose item no longer exists are passed over. False with *error when an item could not
// be looked up: a paste must not skip an item by mistake.
bool planCategoryPaste(const QVector<Entry> &entries, qint32 targetCatId, CategoryPaste *plan,
                       QString *error = nullptr);
// *copies receives the copies made, also when a picture pair could not be put in place after the
// commit. Stopped through `progress` before the commit, it changes nothing.
bool applyCategoryPaste(const CategoryPaste &plan, qint32 targetCatId,
                        ItemTransfer::Copies *copies = nullptr, QString *error = nullptr,
                        const Progress &progress = {});

// A paste into a template: the items not yet on it, each once, in clipboard order. Mode and sort
// make no difference, and the clipboard stays as it is.
QVector<qint32> planTemplatePaste(const QVector<Entry> &entries, qint32 tplId);
bool applyTemplatePaste(const QVector<qint32> &itemIds, qint32 tplId, QString *error = nullptr);

} // namespace ClipboardStore
