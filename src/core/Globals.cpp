/*
 * Defines the window hand-over variables with their start values and two helpers over them.
 * listedNodeId reads the list key, and resetGlobals writes back the same start values given here,
 * so a new variable needs both places.
 */
#include "Globals.h"

namespace mMain
{

qint32 glngItemId = 0;
qint32 glngClientId = 0;
qint32 glngTemplateId = 0;
QString gstrListSql;
QString gstrListOwner;
QString gstrListKey;
bool gintTemplateSort = true;
qint16 gintPrintStyle = 0;
QString gstrPrintTitle;
bool gblnSaveAsTemplate = false;
bool gblnPreviewSavedTemplate = false;
bool gblnRefreshTemplateView = false;
bool gblnRefreshListView = false;
bool gblnRefreshItemTable = false;
bool gblnRefreshClientTable = false;

// Example: "C12" with 'C' gives 12, and with 'T' gives 0. "C" alone, "Cx" or an empty key give 0,
// because of the length and number checks.
qint32 listedNodeId(QChar kind)
{
    bool numeric = false;
    const qint32 id = gstrListKey.mid(1).toInt(&numeric);
    return gstrListKey.size() > 1 && gstrListKey.at(0) == kind && numeric ? id : 0;
}

// gintTemplateSort goes back to true, not false, matching its initialiser above.
void resetGlobals()
{
    glngItemId = 0;
    glngClientId = 0;
    glngTemplateId = 0;
    gstrListSql.clear();
    gstrListOwner.clear();
    gstrListKey.clear();
    gintTemplateSort = true;
    gintPrintStyle = 0;
    gstrPrintTitle.clear();
    gblnSaveAsTemplate = false;
    gblnPreviewSavedTemplate = false;
    gblnRefreshTemplateView = false;
    gblnRefreshListView = false;
    gblnRefreshItemTable = false;
    gblnRefreshClientTable = false;
}

} // namespace mMain
