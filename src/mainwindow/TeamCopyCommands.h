#pragma once

#include <QString>

#include <functional>

class QWidget;
struct ServerAddress;

// "复制到团队目录.." and "从团队目录复制..": the catalogue file in use copied into an empty team
// catalogue, or a team catalogue (the one in use, or one named) copied into a new folder. Each
// shows its progress in a ProgressWindow and its summary in a message; the sentence for the
// status bar comes back (empty when the user cancelled or it failed).
class TeamCopyCommands
{
public:
    explicit TeamCopyCommands(QWidget *parent);

    QString copyTo();
    QString copyFrom();

    // Opens a copied catalogue folder in a new window.
    std::function<bool(const QString &folder)> openCatalogueWindow;

private:
    bool askAddress(const QString &title, ServerAddress *address);

    QWidget *m_parent;
};
