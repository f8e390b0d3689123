#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "预览选项": before a category or search list is previewed, either save the listed items as a
// new print template (and preview that template once it is saved) or preview the list as it is
// under a typed title. The dialog is hidden, not destroyed, when it closes, so the next showing
// in the same run offers the option and the title left in it.
class frmPreviewOption : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreviewOption(QWidget *parent = nullptr);

    // Shows the template editor modally, as the main window does for a new template; the save
    // choice goes on there.
    std::function<void()> openTemplateEditor;

    void OptSave_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QRadioButton *OptSave[2];
    QLabel *lblPrintTitle;
    QLineEdit *txtPrintTitle;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;
};
