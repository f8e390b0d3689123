#pragma once

#include "Progress.h"
#include "Recordset.h"

#include <QString>
#include <QtGlobal>

// The shared look-ups and changes of the catalogue. Look-ups return the given empty value
// when nothing is found; when the database fails they return it too, but *error then says why
// (it is left alone on success, so a caller may test it after several look-ups). Changes return
// false with a sentence in *error when they fail.
// Names and ids travel as bound values, so any text (O'Neil, 50%_off) is safe.
namespace mMain
{

qint32 GetCategoryIdByName(const QString &name, QString *error = nullptr);
QString GetCategoryName(qint32 catId, QString *error = nullptr);
qint32 GetMaxCategoryId(QString *error = nullptr);
QString GetItemName(qint32 itemId, QString *error = nullptr);
qint32 GetMaxItemId(QString *error = nullptr);
QString GetClientName(qint32 cltId, QString *error = nullptr);
qint32 GetClientIdByName(const QString &name, QString *error = nullptr);
qint32 GetMaxClientId(QString *error = nullptr);
bool ClientNameExists(const QString &name, QString *error = nullptr);
QString GetTemplateTypeName(qint32 tptId, QString *error = nullptr);
qint32 GetTemplateTypeId(const QString &name, QString *error = nullptr);
qint32 GetMaxTemplateId(QString *error = nullptr);
QString GetClipboardSort(QString *error = nullptr);
QString GetTemplateSummary(qint32 tplId, QString *error = nullptr);

// The items placed on a template joined with their item rows, in the order they were placed.
Recordset OpenItemJoinTemplateImage(qint32 tplId);

// The category, its items with their picture files, and every sub-category below it. Runs in
// one transaction: on failure, or stopped through `progress` before the commit, nothing is
// deleted.
bool DeleteCategoryTree(qint32 catId, QString *error = nullptr, const Progress &progress = {});
bool DeleteItem(qint32 itemId, QString *error = nullptr);
bool RemoveTemplateItem(qint32 itemId, qint32 tplId, QString *error = nullptr);
bool ClearTemplateItems(qint32 tplId, QString *error = nullptr);
bool ClearClipboard(QString *error = nullptr);
bool AddClipboardEntry(qint32 objectId, const QString &mode, const QString &sort,
                       QString *error = nullptr);

} // namespace mMain
