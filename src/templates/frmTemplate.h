#pragma once

#include "core/PrintStyle.h"
#include "core/RowWriter.h"
#include "records/RecordDialog.h"

#include <QVector>

#include <functional>

class MultiLineBox;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "打印模版资料": creates or edits the print template named by mMain::glngTemplateId (0 = new).
// Leaving with "退出" only hides the dialog: shown again for the same template it still holds
// what was typed; the close box discards it. Every save sets gblnRefreshTemplateView.
class frmTemplate : public RecordDialog
{
    Q_OBJECT
public:
    explicit frmTemplate(QWidget *parent = nullptr);

    // Where a new template takes its first print style from: the text of the template tree's
    // selected node (a print style's name, when the tree is ordered by style).
    std::function<QString()> selectedTreeText;
    // The items of the main list, all of them in list order: what "save as template" stores.
    std::function<QVector<qint32>()> listedItemIds;
    // Shows the preview of a template modally, as the main window does for the template list.
    std::function<void(qint32 templateId)> openPreview;

    qint32 mlngTemplateId = 0;
    bool mblnNewTemplate = true;

    QComboBox *CboComName;
    QLineEdit *txtlinkman;
    QLineEdit *txtLinkphone;
    MultiLineBox *txtRemark;
    QLineEdit *txtTitle;
    MultiLineBox *txtContent;
    QLabel *LblCreateDate;
    QLabel *LblModifyDate;
    // One option and sample page for each print style, in stored order: index = style - 1.
    QRadioButton *optTemplateId[PrintStyles::kCount];
    QLabel *picTemplateId[PrintStyles::kCount];

    void mLoadClientList(qint32 lngClientId);
    void mSelectPrintStyle(qint32 intStyleId);
    // Loads glngTemplateId unless the dialog holds it already (from its first showing on).
    void activate();
    // Index + 1 of the chosen print style; 0 when none is chosen.
    int selectedStyle() const;

    bool cmdSave_Click() override;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void leaving() override;

private:
    void Form_Load();
    // The template just stored from a list is shown in the preview window.
    void mShowSavedTemplatePreview();

    QButtonGroup *m_styles;
    bool m_loaded = false;
    bool m_closedByBox = false;
    bool m_previewOnLeaving = false;
    RowWriter::Version m_version; // the stored row's version as the editor read it
};
