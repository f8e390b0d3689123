#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

// The editor dialogs' common frame: the button column "保存", "保存 && 退出", "退出", saving and
// closing, and leaving with the pointer restored however the dialog is closed.
class RecordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RecordDialog(QWidget *parent = nullptr);

    QPushButton *cmdSave;
    QPushButton *cmdSaveExit;
    QPushButton *cmdExit;

    // "保存": false when the save was refused or failed (the user has been told).
    virtual bool cmdSave_Click() = 0;
    // Closes only when the save succeeded; a refused save leaves the dialog open.
    void cmdSaveExit_Click();

public Q_SLOTS:
    void done(int result) override;

protected:
    // The three buttons from the top, for the dialog's layout.
    QVBoxLayout *buttonColumn() const { return m_buttons; }
    // Every way out (the buttons, Escape, the close box) passes here first.
    virtual void leaving() {}

private:
    QVBoxLayout *m_buttons;
};
