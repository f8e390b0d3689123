/*
 * Builds the fixed-size About dialog from the top down. A banner runs edge to edge, then the bold
 * navy title, the version label and a description label, then a sunken rule and an OK button at
 * the bottom right that accepts the dialog.
 */
#include "frmAbout.h"

#include "Version.h"
#include "ui/Icons.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("关于"));
    // At 15 twips a pixel (1440 per inch at 96 dpi), 5955 / 15 = 397 and 4470 / 15 = 298.
    setFixedSize(397, 298); // 5955 x 4470 twips

    auto *layout = new QVBoxLayout(this);
    // There are no side or top margins, so the banner touches the dialog's edges; only the buttons
    // keep 12 pixels below.
    layout->setContentsMargins(0, 0, 0, 12);

    auto *banner = new QLabel(this);
    // The banner is sized from width(), which is 397 only because setFixedSize has already run.
    banner->setPixmap(Icons::aboutBanner(width()));
    layout->addWidget(banner);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    auto *title = new QLabel(QStringLiteral("K E L S A R"), this);
    QFont titleFont(QStringLiteral("Arial"), 15);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QPalette titlePal = title->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    title->setPalette(titlePal);
    body->addWidget(title);

    lblVersion = new QLabel(tr("Edition") + Version::text(), this);
    body->addWidget(lblVersion);
    body->addWidget(new QLabel(tr("Application Description:"), this));
    // The stretch, together with the layout's stretch factor of 1, pushes the rule and the button
    // to the bottom.
    body->addStretch();
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    body->addWidget(line);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    buttons->setContentsMargins(16, 0, 16, 0);
    layout->addLayout(buttons);
}
