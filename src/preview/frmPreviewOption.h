#pragma once

#include <QDialog>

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

    // The road to the template editor, which the templates subsystem provides; it shows the editor
    // modally over `owner`. Without one the save choice has nowhere to go.
    using TemplateEditorOpener = void (*)(QWidget *owner);
    static void setTemplateEditorOpener(TemplateEditorOpener opener);

    void OptSave_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QRadioButton *OptSave[2];
    QLabel *lblPrintTitle;
    QLineEdit *txtPrintTitle;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};
