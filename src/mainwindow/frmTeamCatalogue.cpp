/*
 * Builds the catalogue fields and fills them from the address kept in user-scope INI settings.
 * Connect checks the fields and tries the login through tryServerLogin, and the dialog closes and
 * keeps the address, without its password, only when that try passes. The file button drops the
 * kept address and sets m_useFile, so the caller opens the local catalogue file instead. Each read
 * or write of the settings goes through a fresh QSettings object.
 */
#include "frmTeamCatalogue.h"

#include "core/ServerLogin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace
{

const QString kKey = QStringLiteral("teamCatalogue");
// The blank a line edit keeps on either side of its text, inside the frame.
constexpr int kLineEditSideMargin = 2;

// A new object on each call: the unique_ptr destroys it at the end of the caller's statement, and
// QSettings writes pending changes when it is destroyed.
std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("KELSAR"), QStringLiteral("KELSAR"));
}

} // namespace

frmTeamCatalogue::frmTeamCatalogue(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTeamCatalogue"));
    setWindowTitle(tr("团队目录"));
    txtHost = new QLineEdit(this);
    txtHost->setObjectName(QStringLiteral("txtHost"));
    txtHost->setPlaceholderText(tr("本机"));
    txtPort = new QSpinBox(this);
    txtPort->setObjectName(QStringLiteral("txtPort"));
    // 0 is the lowest value and shows the special text instead of a number, so a port of 0 stands
    // for the server's default.
    txtPort->setRange(0, 65535);
    txtPort->setSpecialValueText(tr("默认 (5432)"));
    txtDatabase = new QLineEdit(this);
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setPlaceholderText(tr("只在服务器要求时填写，不会被保存"));
    // Wide enough that the hint is read whole, in whichever language it is shown.
    const QMargins text = txtPassword->textMargins();
    // The minimum width adds up the placeholder's text width, the text margins, the contents
    // margins, the frame on both sides and the inner side blank on both sides.
    const QMargins around = txtPassword->contentsMargins();
    const int frame =
        2 * txtPassword->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, txtPassword);
    txtPassword->setMinimumWidth(
        txtPassword->fontMetrics().horizontalAdvance(txtPassword->placeholderText()) + text.left() +
        text.right() + around.left() + around.right() + frame + 2 * kLineEditSideMargin);
    lblProblem = new QLabel(this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);

    // What is kept is shown again.
    ServerAddress kept;
    // When the kept text does not parse, the fields stay empty and the port stays at 0, the
    // default.
    if (ServerAddress::parse(remembered(), &kept, nullptr)) {
        txtHost->setText(kept.host);
        txtPort->setValue(kept.port);
        txtDatabase->setText(kept.database);
        txtUser->setText(kept.user);
    }

    auto *form = new QFormLayout;
    form->addRow(tr("主机:"), txtHost);
    form->addRow(tr("端口:"), txtPort);
    form->addRow(tr("数据库:"), txtDatabase);
    form->addRow(tr("用户:"), txtUser);
    form->addRow(tr("密码:"), txtPassword);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *connectButton = buttons->addButton(tr("连接"), QDialogButtonBox::AcceptRole);
    connectButton->setObjectName(QStringLiteral("cmdConnect"));
    connectButton->setDefault(true);
    // A ResetRole button makes the button box emit neither accepted nor rejected, so its own
    // clicked handler does the work.
    QPushButton *fileButton = buttons->addButton(tr("用本机目录文件"), QDialogButtonBox::ResetRole);
    fileButton->setObjectName(QStringLiteral("cmdUseFile"));
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    // The box's accepted signal is not connected, so Connect closes the dialog only when the try
    // passes.
    connect(connectButton, &QPushButton::clicked, this, [this] {
        if (tryAndRemember())
            accept();
    });
    connect(fileButton, &QPushButton::clicked, this, [this] {
        forget();
        m_useFile = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblProblem);
    layout->addWidget(buttons);
}

QString frmTeamCatalogue::remembered()
{
    return settings()->value(kKey).toString();
}

void frmTeamCatalogue::remember(const ServerAddress &address)
{
    ServerAddress kept = address;
    kept.password.clear(); // never written anywhere
    // The URL is built from a copy whose password was cleared, so the password never reaches the
    // settings file.
    settings()->setValue(kKey, kept.url());
}

void frmTeamCatalogue::forget()
{
    settings()->remove(kKey);
}

ServerAddress frmTeamCatalogue::address() const
{
    ServerAddress a;
    // Host, database and user are trimmed; the password is taken exactly as typed, since spaces
    // can belong to it.
    a.host = txtHost->text().trimmed();
    a.port = txtPort->value();
    a.database = txtDatabase->text().trimmed();
    a.user = txtUser->text().trimmed();
    a.password = txtPassword->text();
    return a;
}

bool frmTeamCatalogue::tryAndRemember(QString *error)
{
    const ServerAddress a = address();
    QString problem;
    bool needsPassword = false;
    // Empty required fields are reported before any connection is tried.
    if (a.database.isEmpty() || a.user.isEmpty())
        problem = tr("请填写数据库和用户。");
    else if (!tryServerLogin(a, &problem, &needsPassword) && needsPassword)
        problem = tr("服务器要求这个用户的密码: 请填写密码再连接。");
    // A successful try leaves problem empty, which clears an earlier message.
    lblProblem->setText(problem);
    if (error)
        *error = problem;
    if (!problem.isEmpty()) {
        (needsPassword ? txtPassword : txtDatabase)->setFocus();
        return false;
    }
    // The address is kept only after a successful try.
    remember(a);
    return true;
}
