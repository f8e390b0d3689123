/*
 * Builds the fixed-size "预览选项" dialog and acts on its choice. The two radio buttons decide whether
 * the title label and box can be used. OK first hides the dialog with accept(), so it is already
 * gone when the next modal window opens. It then takes one of two paths. The first sets the
 * globals for a new template and calls the template editor callback. The second stores the typed
 * title globally and opens the preview of the current list under it.
 */
#include "frmPreviewOption.h"

#include "frmPreview.h"

#include "core/Globals.h"
#include "print/Units.h"
#include "ui/Placement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// All geometry below is written in twips and placed in pixels through this one conversion.
constexpr int px(int twips)
{
    return Units::twipsToPixels(twips);
}

} // namespace

frmPreviewOption::frmPreviewOption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreviewOption"));
    setWindowTitle(tr("预览选项"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size is fixed, so the twip positions below are the whole layout and nothing moves on
    // resizing.
    setFixedSize(px(4200), px(2640));

    auto *frame = new QGroupBox(this);
    // The controls are children of the frame, so their positions are offsets inside it, not inside
    // the dialog.
    frame->setGeometry(px(90), px(45), px(4020), px(2490));
    OptSave[0] = new QRadioButton(tr("存成打印模版"), frame);
    OptSave[0]->setObjectName(QStringLiteral("OptSave0"));
    OptSave[0]->setGeometry(px(180), px(315), px(3705), px(285));
    OptSave[1] = new QRadioButton(tr("不存为打印模版"), frame);
    OptSave[1]->setObjectName(QStringLiteral("OptSave1"));
    OptSave[1]->setGeometry(px(180), px(720), px(3705), px(285));
    lblPrintTitle = new QLabel(tr("请输入打印标题："), frame);
    lblPrintTitle->setObjectName(QStringLiteral("lblPrintTitle"));
    lblPrintTitle->setGeometry(px(405), px(1080), px(2670), px(240));
    txtPrintTitle = new QLineEdit(frame);
    txtPrintTitle->setObjectName(QStringLiteral("txtPrintTitle"));
    txtPrintTitle->setGeometry(px(405), px(1305), px(3405), px(345));
    cmdOK = new QPushButton(tr("确定"), frame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(630), px(1845), px(1140), px(390));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("取消"), frame);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(2115), px(1845), px(1140), px(390));
    cmdCancel->setAutoDefault(false);

    // The lambda captures each button's index and passes it to OptSave_Click.
    for (int index : {0, 1})
        connect(OptSave[index], &QRadioButton::clicked, this,
                [this, index] { OptSave_Click(index); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPreviewOption::cmdOK_Click);
    // Esc and the close box reject the dialog, which hides it: the same as "取消".
    connect(cmdCancel, &QPushButton::clicked, this, &frmPreviewOption::cmdCancel_Click);

    // Starts on "存成打印模版" and runs the handler once, so the title box begins disabled and greyed
    // exactly as after a real click.
    OptSave[0]->setChecked(true);
    OptSave_Click(0);
}

void frmPreviewOption::showEvent(QShowEvent *event)
{
    // In the middle of the screen, not of the main window, at every showing.
    centreOnScreen(this, parentWidget());
    QDialog::showEvent(event);
}

void frmPreviewOption::OptSave_Click(int index)
{
    // Only 0 and 1 name a button; any other index leaves the controls as they are.
    if (index != 0 && index != 1)
        return;
    // Only index 1, previewing without a template, uses the typed title.
    const bool titled = index == 1;
    lblPrintTitle->setEnabled(titled);
    txtPrintTitle->setEnabled(titled);
    // A disabled box in the menu colour, an enabled one in the window colour.
    QPalette box = txtPrintTitle->palette();
    // The colour is taken from the dialog's palette, not the box's own, so enabling the box again
    // restores a real Base colour rather than the grey set last time.
    box.setColor(QPalette::Base, palette().color(titled ? QPalette::Base : QPalette::Button));
    txtPrintTitle->setPalette(box);
    txtPrintTitle->setAutoFillBackground(true);
}

void frmPreviewOption::cmdOK_Click()
{
    // Read before the dialog closes, so the preview is centred on the owner and not on this hidden
    // dialog.
    QWidget *owner = parentWidget();
    if (OptSave[0]->isChecked()) {
        // The template id of 0 and the save flag are set before the callback runs. If no callback
        // is set, OK only closes the dialog.
        accept();
        mMain::glngTemplateId = 0;
        mMain::gblnSaveAsTemplate = true;
        if (openTemplateEditor)
            openTemplateEditor();
        return;
    }
    // An empty title is stored and passed on as it is; the preview is built from the list query
    // held in gstrListSql.
    accept();
    mMain::gblnSaveAsTemplate = false;
    mMain::gstrPrintTitle = txtPrintTitle->text();
    frmPreview::showPreview(owner,
                            PrintRequest::forList(mMain::gstrListSql, mMain::gstrPrintTitle));
}

void frmPreviewOption::cmdCancel_Click()
{
    reject();
}
