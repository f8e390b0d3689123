#pragma once

#include "core/ServerAddress.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

// "团队目录..": where the team catalogue is (host, port, database, user). The connection is tried
// before the choice is kept for the next start; a password typed here serves this program's
// runs only and is never written anywhere.
class frmTeamCatalogue : public QDialog
{
    Q_OBJECT
public:
    explicit frmTeamCatalogue(QWidget *parent = nullptr);

    // The address kept for the window's next start; empty when none (the catalogue file).
    static QString remembered();
    static void remember(const ServerAddress &address); // without its password
    static void forget();

    // Tries the address the fields give and, when the server answers, keeps it. False with the
    // reason shown in the dialog (and in *error) otherwise; nothing is kept then.
    bool tryAndRemember(QString *error = nullptr);
    // What the fields give, the password included.
    ServerAddress address() const;
    bool usesFile() const { return m_useFile; }

    QLineEdit *txtHost;
    QSpinBox *txtPort;
    QLineEdit *txtDatabase;
    QLineEdit *txtUser;
    QLineEdit *txtPassword;
    QLabel *lblProblem;

private:
    bool m_useFile = false;
};
