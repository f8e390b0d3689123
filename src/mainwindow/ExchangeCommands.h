#pragma once

#include <QString>

#include <functional>

class QWidget;

// The 资料 commands that move data in and out of the catalogue in use: spreadsheets out, items
// and pictures in. Each
// asks for its file through Prompts, shows its progress in a ProgressWindow and says how it went;
// the sentence for the status bar comes back (empty when the user cancelled).
class ExchangeCommands
{
public:
    explicit ExchangeCommands(QWidget *parent);

    // The items the list shows (its statement and owner as the list was filled).
    QString exportItems(const QString &listSql, const QString &owner, qint32 templateId);
    QString exportClients();
    // "导入物品..": a CSV file through the preview to the catalogue. *changed: something was
    // written, so the trees and the list are read again.
    QString importItems(bool *changed);
    // "备份目录..": the catalogue in use into one backup file.
    QString backup();
    // "恢复目录..": a backup, checked first, into a new folder (offered to open in a new window)
    // or in place of the catalogue in use, which is first saved as a backup beside it.
    // *replaced: the catalogue in use is now the restored one.
    QString restore(bool *replaced);

    // Opens a restored catalogue: by default this program started again on that data folder.
    std::function<bool(const QString &folder)> openCatalogueWindow;

private:
    QString saveName(const QString &title, const QString &proposed);
    QString replaceCatalogue(const QString &file, bool *replaced);

    QWidget *m_parent;
};
