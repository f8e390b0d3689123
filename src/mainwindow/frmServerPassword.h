#pragma once

#include "core/ServerAddress.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks at start for the password of a team catalogue whose server wants one that the client
// library finds nowhere (no password file, no PGPASSWORD). The password is kept in memory, in
// the address, for this run only; it is never written anywhere.
class frmServerPassword : public QDialog
{
    Q_OBJECT
public:
    explicit frmServerPassword(const QString &catalogue, QWidget *parent = nullptr);

    QString password() const;
    void setProblem(const QString &problem);

    // Tries `address` and, while its server asks for a password, asks for one. True when the
    // address is to be opened as it now is: the password taken, none needed, or some other
    // failure that opening it will report. False with a plain sentence in *error when the user
    // gave no password.
    static bool askIfNeeded(QWidget *parent, ServerAddress *address, QString *error);

    QLabel *lblPrompt;
    QLineEdit *txtPassword;
    QLabel *lblProblem;
};
