/*
 * Asks for the password of a team catalogue's server when a first login attempt says one is
 * needed, and keeps asking until the server accepts one or the user cancels. askIfNeeded tries the
 * address as given and shows the modal dialog only when that attempt fails for lack of a password.
 * Each rejected password reopens the same dialog with a problem line and the old text selected.
 */
#include "frmServerPassword.h"

#include "core/Fail.h"
#include "core/ServerLogin.h"
#include "ui/Modal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmServerPassword::frmServerPassword(const QString &catalogue, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmServerPassword"));
    setWindowTitle(tr("团队目录的密码"));
    lblPrompt = new QLabel(tr("团队目录 %1 的服务器要求输入密码:").arg(catalogue), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblProblem = new QLabel(this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->hide();
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(txtPassword);
    layout->addWidget(lblProblem);
    layout->addWidget(buttons);
}

QString frmServerPassword::password() const
{
    return txtPassword->text();
}

void frmServerPassword::setProblem(const QString &problem)
{
    lblProblem->setText(problem);
    // An empty problem hides the line. Selecting the old text lets the next password typed replace
    // the rejected one.
    lblProblem->setVisible(!problem.isEmpty());
    txtPassword->selectAll();
    txtPassword->setFocus();
}

bool frmServerPassword::askIfNeeded(QWidget *parent, ServerAddress *address, QString *error)
{
    QString problem;
    bool needsPassword = false;
    // A failure that does not ask for a password also returns true, without showing the dialog.
    if (tryServerLogin(*address, &problem, &needsPassword) || !needsPassword)
        return true;
    frmServerPassword dialog(address->shown(), parent);
    for (;;) {
        if (Modal::exec(&dialog) != QDialog::Accepted)
            return fail(error, tr("无法打开团队目录 %1: 没有输入密码。").arg(address->shown()));
        // Each try starts from the address as passed in and changes only its password. The
        // caller's address takes the password only once the server accepts it; on cancel the
        // address stays unchanged and error gets the message.
        ServerAddress tried = *address;
        tried.password = dialog.password();
        if (tryServerLogin(tried, &problem, &needsPassword) || !needsPassword) {
            *address = tried;
            return true;
        }
        dialog.setProblem(tr("服务器不接受这个密码，请再试一次。"));
    }
}
