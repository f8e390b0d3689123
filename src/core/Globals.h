#pragma once

#include <QString>
#include <QtGlobal>

// The hand-over variables through which windows tell each other what to open and what to
// reload. Strings start empty, ids 0 and flags false; Main sets the few that differ.
namespace mMain
{

extern qint32 glngItemId;
extern qint32 glngClientId;
extern qint32 glngTemplateId;
extern QString gstrListSql;
extern QString gstrListOwner; // "Categroy" or "Template"
// The key of the tree node whose contents the list shows ("C12", "S2", "T5"), set by whoever
// fills the list; empty when it shows no node's (a root, Show All, a search). Paste and Delete
// act on this node: the trees' selection can move without the list following it.
extern QString gstrListKey;
extern bool gintTemplateSort; // true: template tree by print style; false: by company
extern qint16 gintPrintStyle;
extern QString gstrPrintTitle;
extern bool gblnSaveAsTemplate;
extern bool gblnPreviewSavedTemplate;
extern bool gblnRefreshTemplateView;
extern bool gblnRefreshListView;
extern bool gblnRefreshItemTable;
extern bool gblnRefreshClientTable;

inline const QString kOwnerCategory = QStringLiteral("Categroy");
inline const QString kOwnerTemplate = QStringLiteral("Template");

// The id in gstrListKey when the listed node is of `kind` ('C' a category, 'T' a template);
// 0 for any other node and when the list shows none.
qint32 listedNodeId(QChar kind);

// Every variable back to its start value, as Main leaves them.
void resetGlobals();

} // namespace mMain
