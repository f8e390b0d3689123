#pragma once

#include "Recordset.h"

#include <QString>
#include <QtGlobal>

// The shared look-ups and changes of the catalogue. Look-ups return the given empty value
// when nothing is found; changes return false with a sentence in *error when they fail.
// Names and ids travel as bound values, so any text (O'Neil, 50%_off) is safe.
namespace mMain
{

qint32 GetCategoryIdByName(const QString &name);
QString GetCategoryName(qint32 catId);
qint32 GetMaxCategoryId();
QString GetItemName(qint32 itemId);
qint32 GetMaxItemId();
QString GetClientName(qint32 cltId);
qint32 GetClientIdByName(const QString &name);
qint32 GetMaxClientId();
bool ClientNameExists(const QString &name);
QString GetTemplateTypeName(qint32 tptId);
qint32 GetTemplateTypeId(const QString &name);
qint32 GetMaxTemplateId();
QString GetClipboardSort();
QString GetTemplateSummary(qint32 tplId);

// The items placed on a template joined with their item rows, in the order they were placed.
Recordset OpenItemJoinTemplateImage(qint32 tplId);

// The category, its items with their picture files, and every sub-category below it. Runs in
// one transaction: on failure nothing is deleted.
bool DeleteCategoryTree(qint32 catId, QString *error = nullptr);
bool DeleteItem(qint32 itemId, QString *error = nullptr);
bool RemoveTemplateItem(qint32 itemId, qint32 tplId, QString *error = nullptr);
bool ClearTemplateItems(qint32 tplId, QString *error = nullptr);
bool ClearClipboard(QString *error = nullptr);
bool AddClipboardEntry(qint32 objectId, const QString &mode, const QString &sort,
                       QString *error = nullptr);

} // namespace mMain
