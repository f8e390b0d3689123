/*
 * Edits one print template in a fixed-size dialog: a client drop-down, contact and remark boxes,
 * the printed title and content, the dates, and a row of sample pages with one option per print
 * style. Form_Load fills the boxes from mMain::glngTemplateId, empty for 0 and read from
 * tblTemplate otherwise, and activate reruns it only when another template is asked for.
 * cmdSave_Click checks the entries, inserts or updates the row through TemplateStore with the row
 * version from the load, and offers a reload when the row was changed elsewhere meanwhile. leaving
 * and done end a list-as-template visit with the saved template's preview, and the close box
 * deletes the dialog.
 */
#include "frmTemplate.h"

#include "TemplateIcons.h"
#include "core/Catalogue.h"
#include "core/ClientStore.h"
#include "core/Globals.h"
#include "core/PrintStyle.h"
#include "core/Recordset.h"
#include "core/TemplateStore.h"
#include "print/Units.h"
#include "ui/MultiLineBox.h"
#include "ui/Placement.h"
#include "ui/Prompts.h"
#include "ui/ReloadQuestion.h"
#include "ui/TextBoxes.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// The side in pixels of each sample page, used both to draw it and to size its label.
constexpr int kSampleSide = Units::twipsToPixels(1665);

QLabel *dateLabel(QWidget *parent, const char *name)
{
    QLabel *label = TextBoxes::dateLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

MultiLineBox *multiLineBox(int maxLength, QWidget *parent, const char *name)
{
    auto *box = new MultiLineBox(maxLength, parent);
    box->setObjectName(QLatin1String(name));
    // Tab moves on to the next box instead of typing a tab.
    box->setTabChangesFocus(true);
    return box;
}

QLineEdit *lineBox(int maxLength, QWidget *parent, const char *name)
{
    QLineEdit *box = TextBoxes::lineBox(maxLength, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A caption over its box, as one cell of a column.
void addCaptioned(QVBoxLayout *column, const QString &caption, QWidget *box, int stretch = 0)
{
    auto *label = new QLabel(caption);
    label->setBuddy(box);
    column->addWidget(label);
    column->addWidget(box, stretch);
}

} // namespace

frmTemplate::frmTemplate(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplate"));
    setWindowTitle(tr("打印模版资料"));

    CboComName = new QComboBox(this); // a drop-down list: no typing of names
    CboComName->setObjectName(QStringLiteral("CboComName"));
    txtlinkman = lineBox(50, this, "txtlinkman");
    txtLinkphone = lineBox(50, this, "txtLinkphone");
    txtRemark = multiLineBox(500, this, "txtRemark");
    txtTitle = lineBox(25, this, "txtTitle");
    txtContent = multiLineBox(127, this, "txtContent");
    LblCreateDate = dateLabel(this, "LblCreateDate");
    LblModifyDate = dateLabel(this, "LblModifyDate");

    auto *left = new QVBoxLayout;
    addCaptioned(left, tr("请选择客户名称："), CboComName);
    addCaptioned(left, tr("请输入联系人："), txtlinkman);
    addCaptioned(left, tr("请输入联系电话："), txtLinkphone);
    addCaptioned(left, tr("备注：(不打印)"), txtRemark, 1);

    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(tr("建立日期：")), 0, 0);
    dates->addWidget(LblCreateDate, 0, 1);
    dates->addWidget(new QLabel(tr("打印日期：")), 1, 0);
    dates->addWidget(LblModifyDate, 1, 1);
    dates->setColumnStretch(1, 1);
    auto *right = new QVBoxLayout;
    addCaptioned(right, tr("请输入打印标题：(25<)"), txtTitle);
    addCaptioned(right, tr("请输入打印内容：(127<)"), txtContent, 1);
    right->addLayout(dates);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_styles = new QButtonGroup(this);
    auto *samples = new QHBoxLayout;
    // Option i gets button id i in m_styles; selectedStyle adds 1 and mSelectPrintStyle subtracts
    // 1, so table entry i stands for style i + 1.
    for (int i = 0; i < PrintStyles::kCount; ++i) {
        const PrintStyleInfo &style = PrintStyles::kTable[i];
        picTemplateId[i] = new QLabel(this);
        picTemplateId[i]->setObjectName(QStringLiteral("picTemplateId%1").arg(i));
        picTemplateId[i]->setPixmap(TemplateIcons::stylePage(int(style.style), kSampleSide));
        picTemplateId[i]->setFixedSize(kSampleSide, kSampleSide);
        optTemplateId[i] = new QRadioButton(style.caption(), this);
        optTemplateId[i]->setObjectName(QStringLiteral("optTemplateId%1").arg(i));
        m_styles->addButton(optTemplateId[i], i);
        auto *cell = new QVBoxLayout;
        cell->addWidget(picTemplateId[i], 0, Qt::AlignHCenter);
        cell->addWidget(optTemplateId[i], 0, Qt::AlignHCenter);
        samples->addLayout(cell);
    }
    // A new dialog starts with the first style chosen.
    optTemplateId[0]->setChecked(true);

    auto *body = new QVBoxLayout;
    body->addLayout(columns, 1);
    body->addWidget(separator);
    body->addWidget(new QLabel(tr("请选择打印风格：")));
    body->addLayout(samples);

    // The three buttons come from RecordDialog and sit in its buttonColumn on the right.
    for (QPushButton *b : {cmdSave, cmdSaveExit, cmdExit})
        b->setMinimumWidth(90);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(body, 1);
    layout->addSpacing(8);
    layout->addLayout(buttonColumn());
    // The design size, unless the fonts of this desktop need more room.
    setFixedSize(sizeHint().expandedTo(Units::twipsToPixels(QSize(9780, 6195))));
    centreOnOwner(this, parent);
}

void frmTemplate::mLoadClientList(qint32 lngClientId)
{
    CboComName->clear();
    // Index 0 is the fallback "Nothing"; clients follow from index 1 in the order read.
    CboComName->addItem(QStringLiteral("Nothing"));
    int selected = 0;
    QVector<ClientStore::ClientName> clients;
    ClientStore::readClientNames(&clients);
    for (const ClientStore::ClientName &client : clients) {
        CboComName->addItem(client.name);
        // The first client with the given id is chosen, and id 0 chooses none: with clients A (id
        // 3) and B (id 7) and id 7, B at index 2 is chosen.
        if (selected == 0 && lngClientId != 0 && client.id == lngClientId)
            selected = CboComName->count() - 1;
    }
    CboComName->setCurrentIndex(selected);
}

void frmTemplate::mSelectPrintStyle(qint32 intStyleId)
{
    // 0 stands for the small-pictures style; a style that is not known leaves the current choice.
    if (intStyleId == 0)
        intStyleId = int(PrintStyle::SmallPictures);
    if (PrintStyles::isKnown(intStyleId))
        optTemplateId[intStyleId - 1]->setChecked(true);
}

int frmTemplate::selectedStyle() const
{
    const int checked = m_styles->checkedId();
    // No option checked gives 0; the third option, id 2, gives style 3.
    return checked < 0 ? 0 : checked + 1;
}

void frmTemplate::activate()
{
    // Only the first showing or a different template reloads, so reopening the same template keeps
    // what was typed.
    if (!m_loaded || mlngTemplateId != mMain::glngTemplateId)
        Form_Load();
}

void frmTemplate::Form_Load()
{
    m_loaded = true;
    mlngTemplateId = mMain::glngTemplateId;
    // 0 asks for a new template: the boxes are emptied and the style follows the tree's selected
    // node text, when the callback is set and the text is not empty.
    if (mlngTemplateId == 0) {
        for (QLineEdit *box : {txtlinkman, txtLinkphone, txtTitle})
            box->clear();
        txtContent->setText(QString());
        txtRemark->setText(QString());
        mblnNewTemplate = true;
        mLoadClientList(0);
        const QString nodeText = selectedTreeText ? selectedTreeText() : QString();
        mSelectPrintStyle(nodeText.isEmpty() ? 0 : mMain::GetTemplateTypeId(nodeText));
        return;
    }
    mblnNewTemplate = false;
    // No client is chosen by id here; the one the record names is chosen by its text at the end.
    mLoadClientList(0);
    const Recordset rs =
        OpenQuery(QStringLiteral("SELECT * FROM tblTemplate where tpl_id=?"), {mlngTemplateId});
    if (!rs.isValid() || rs.recordCount() == 0)
        return; // the entries stay as they were
    TextBoxes::setText(txtlinkman, rs.text(QStringLiteral("tpl_linkman")));
    TextBoxes::setText(txtLinkphone, rs.text(QStringLiteral("tpl_linkphone")));
    TextBoxes::setText(txtTitle, rs.text(QStringLiteral("tpl_printtitle")));
    txtContent->setText(rs.text(QStringLiteral("tpl_printcontent")));
    txtRemark->setText(rs.text(QStringLiteral("tpl_desc")));
    const int style = rs.value(QStringLiteral("tpl_templateid")).toInt();
    if (PrintStyles::isKnown(style)) {
        optTemplateId[style - 1]->setChecked(true);
    } else {
        // No option stands for a style the program does not know: none is chosen.
        m_styles->setExclusive(false);
        // An exclusive group keeps one button checked, so the group is not exclusive while all are
        // cleared.
        for (QRadioButton *option : optTemplateId)
            option->setChecked(false);
        m_styles->setExclusive(true);
    }
    LblCreateDate->setText(rs.text(QStringLiteral("tpl_createdate")));
    LblModifyDate->setText(rs.text(QStringLiteral("tpl_modifydate")));
    // The row version is kept for updateTemplate to detect a change made elsewhere; the flag
    // starts false.
    m_version = {rs.value(QStringLiteral("tpl_rowversion")).toInt(), false};
    const QString company = mMain::GetClientName(rs.value(QStringLiteral("tpl_clientid")).toInt());
    // A client with no name, or one not in the list, shows "Nothing".
    const int shown = company.isEmpty() ? -1 : CboComName->findText(company, Qt::MatchExactly);
    CboComName->setCurrentIndex(shown < 0 ? 0 : shown);
}

bool frmTemplate::cmdSave_Click()
{
    const QString company = CboComName->currentText().trimmed();
    TemplateStore::Values values;
    values.linkman = txtlinkman->text().trimmed();
    values.linkphone = txtLinkphone->text().trimmed();
    values.title = txtTitle->text().trimmed();
    values.content = txtContent->text().trimmed();
    values.remark = txtRemark->text().trimmed();
    // Only an empty name is refused here; "Nothing" passes this check.
    if (company.isEmpty()) {
        Prompts::warning(this, tr("Please select company name!"));
        return false;
    }
    QString lookUp;
    // lookUp receives an error text; empty means the lookup itself worked.
    values.clientId = mMain::GetClientIdByName(company, &lookUp);
    if (!lookUp.isEmpty()) {
        // Not "no such client": saving now would store the template without its client.
        Prompts::error(this, tr("The template could not be saved: ") + lookUp);
        return false;
    }
    if (values.title.isEmpty()) {
        Prompts::warning(this, tr("Please enter print page title!"));
        txtTitle->setFocus();
        return false;
    }
    // 0 when no option is checked.
    values.styleId = selectedStyle();

    QString error;
    bool saved;
    if (mblnNewTemplate) {
        // A list saved as a template is placed on it in the same transaction as its row.
        const QVector<qint32> items =
            mMain::gblnSaveAsTemplate && listedItemIds ? listedItemIds() : QVector<qint32>();
        qint32 id = 0;
        // Entries are sent only when gblnSaveAsTemplate is set and the listedItemIds callback
        // exists; otherwise the row is inserted alone.
        saved = TemplateStore::insertTemplate(values, items, &id, &error);
        if (saved) {
            // From here on the dialog edits the saved row, so a second save updates instead of
            // inserting.
            mlngTemplateId = id;
            mMain::glngTemplateId = id;
            mblnNewTemplate = false;
            // The version is reset after an insert.
            m_version = {};
        }
    } else {
        saved = TemplateStore::updateTemplate(mlngTemplateId, values,
                                              LblCreateDate->text().isEmpty(), &m_version, &error);
    }
    // The tree is flagged for a refresh after every save attempt, whether or not it succeeded.
    mMain::gblnRefreshTemplateView = true;
    // A conflict found by updateTemplate comes before other results: the flag is cleared, the user
    // may reload the record, and the save counts as failed.
    if (m_version.changedElsewhere) {
        m_version.changedElsewhere = false;
        if (askReload(this, error))
            Form_Load();
        return false;
    }
    if (!saved) {
        Prompts::error(this, error);
        return false;
    }
    // true only when the row was stored.
    return true;
}

void frmTemplate::showEvent(QShowEvent *event)
{
    // The entries are brought up to date before the dialog appears.
    activate();
    RecordDialog::showEvent(event);
}

void frmTemplate::closeEvent(QCloseEvent *event)
{
    // Read by leaving and done to treat the close box differently from the buttons.
    m_closedByBox = true;
    RecordDialog::closeEvent(event);
}

void frmTemplate::leaving()
{
    // The list-as-template visit ends here, whichever way the dialog is left.
    m_previewOnLeaving = mMain::gblnSaveAsTemplate && !mblnNewTemplate && !m_closedByBox;
    // m_previewOnLeaving, set just above, is true only when a list-as-template visit ended with a
    // saved template and not with the close box; the visit's flag is cleared in every case.
    mMain::gblnSaveAsTemplate = false;
}

void frmTemplate::done(int result)
{
    // The base class finishes the dialog before it is deleted or the preview opens.
    RecordDialog::done(result);
    if (m_closedByBox) {
        // The close box unloads the dialog: the next opening starts afresh.
        deleteLater();
        return;
    }
    if (m_previewOnLeaving) {
        m_previewOnLeaving = false;
        // The preview opens only after the dialog has finished.
        mShowSavedTemplatePreview();
    }
}

void frmTemplate::mShowSavedTemplatePreview()
{
    // The flag is set before the callback, even when no callback is set.
    mMain::gblnPreviewSavedTemplate = true;
    if (openPreview)
        openPreview(mMain::glngTemplateId);
}
