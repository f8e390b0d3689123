#pragma once

#include "exchange/LegacyImport.h"

#include <QString>

#include <functional>

class QWidget;

// "导入旧版目录..": brings the earlier version's catalogue folder over into a new catalogue in a
// folder the user chooses, with a progress window and a summary at the end. The catalogue in use
// is never changed; the imported one can be opened in a new window of the program.
class LegacyImportCommand
{
public:
    explicit LegacyImportCommand(QWidget *parent);

    // Asks for the two folders, imports, and says how it went. The result, for the window to
    // show in its status bar (Refused with no message when the user cancelled a folder dialog).
    LegacyImport::Result run();

    // Opens the imported catalogue: by default this program started again on that data folder.
    std::function<bool(const QString &folder)> openCatalogueWindow;
    LegacyImport::Options options;

private:
    QWidget *m_parent;
    bool m_running = false;
};
