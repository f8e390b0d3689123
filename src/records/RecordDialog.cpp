/*
 * Builds the editor dialogs' button column and routes its clicks: 保存 runs the subclass's save, 保存
 * && 退出 closes only after that save returns true, and 退出 rejects. Every close, by a button or
 * otherwise, ends in done(), which calls leaving() before the dialog goes.
 */
#include "RecordDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

RecordDialog::RecordDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    cmdSave = new QPushButton(tr("保存"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSaveExit = new QPushButton(tr("保存 && 退出"), this); // shows one ampersand
    cmdSaveExit->setObjectName(QStringLiteral("cmdSaveExit"));
    cmdExit = new QPushButton(tr("退出"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdSave, cmdSaveExit, cmdExit}) {
        // Keeps a focused button from becoming the dialog's default, so Enter in an editor field
        // presses none of them.
        b->setAutoDefault(false);
        m_buttons->addWidget(b);
    }
    m_buttons->addStretch(1);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSaveExit, &QPushButton::clicked, this, &RecordDialog::cmdSaveExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordDialog::cmdSaveExit_Click()
{
    if (cmdSave_Click())
        accept();
}

void RecordDialog::done(int result)
{
    leaving();
    // Pops every stacked override cursor, however many a save left pushed, so the pointer is back
    // to normal once the dialog is closed.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QDialog::done(result);
}
