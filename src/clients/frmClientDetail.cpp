/*
 * Edits one client row in a dialog of boxes built from boxSpecs. A box's index is its place in
 * m_boxes, and box i shows ClientStore::columns() at i - 1; box 0 holds the id and stays hidden.
 * Form_Load picks the client from glngClientId (0 means a new one), and mLoadClient fills the
 * boxes, the dates, the saved name and the row version. cmdSave_Click checks that the name is
 * present and free, fills in any empty date, stores through mSaveClient, sets the client table's
 * refresh flag, and offers a reload when the row was changed elsewhere. After its first insert a
 * new client is treated as an existing one.
 */
#include "frmClientDetail.h"

#include "core/Catalogue.h"
#include "core/ClientStore.h"
#include "core/Clock.h"
#include "core/Globals.h"
#include "core/Recordset.h"
#include "print/Units.h"
#include "ui/MultiLineBox.h"
#include "ui/Placement.h"
#include "ui/Prompts.h"
#include "ui/ReloadQuestion.h"
#include "ui/TextBoxes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

constexpr int kIdBox = 0;
constexpr int kNameBox = 1;
// Where the boxes start from the left edge of the frame, in twips, which sets the width of the
// caption column.
constexpr int kBoxLeftTwips = 1395;

struct BoxSpec {
    QString caption;
    int maxLength; // 0: the hidden id box
    bool multiLine;
};

// The boxes from top to bottom; their index is their place in txtClient and the column they
// show is ClientStore::columns() at index - 1.
QVector<BoxSpec> boxSpecs()
{
    return {
        {QCoreApplication::translate("frmClientDetail", "序号："), 0, false},
        {QCoreApplication::translate("frmClientDetail", "公司名："), 25, false},
        {QCoreApplication::translate("frmClientDetail", "地址："), 300, true},
        {QCoreApplication::translate("frmClientDetail", "邮政编码："), 20, false},
        {QCoreApplication::translate("frmClientDetail", "联系人："), 100, false},
        {QCoreApplication::translate("frmClientDetail", "标题："), 50, false},
        {QCoreApplication::translate("frmClientDetail", "Link phone:"), 100, false},
        {QCoreApplication::translate("frmClientDetail", "传真"), 100, false},
        {QCoreApplication::translate("frmClientDetail", "电邮地址："), 120, false},
        {QCoreApplication::translate("frmClientDetail", "备注："), 300, true},
    };
}

} // namespace

frmClientDetail::frmClientDetail(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(QStringLiteral("frmClientDetail"));
    setWindowTitle(tr("客户详细资料编辑"));

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    // The caption column is narrowed by the grid's spacing so that the boxes themselves begin at
    // kBoxLeftTwips.
    grid->setColumnMinimumWidth(0, Units::twipsToPixels(kBoxLeftTwips) - grid->horizontalSpacing());
    grid->setVerticalSpacing(4);
    int row = 0;
    const QVector<BoxSpec> specs = boxSpecs();
    for (int i = 0; i < specs.size(); ++i) {
        const BoxSpec &spec = specs[i];
        auto *caption = new QLabel(spec.caption, frame);
        QWidget *box;
        if (spec.multiLine) {
            auto *multi = new MultiLineBox(spec.maxLength, frame);
            multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            multi->setTabChangesFocus(true);
            // Two lines plus 10 pixels for the frame; a line spacing of 16 gives a height of 42.
            multi->setFixedHeight(multi->fontMetrics().lineSpacing() * 2 + 10);
            box = multi;
        } else {
            box = TextBoxes::lineBox(spec.maxLength, frame);
        }
        // The boxes are named txtClient0 to txtClient9, after their index.
        box->setObjectName(QStringLiteral("txtClient%1").arg(i));
        caption->setBuddy(box);
        // Every box is appended, the hidden one too, so an index in m_boxes always equals its
        // index in specs.
        m_boxes << box;
        if (i == kIdBox) { // holds the id, never shown
            caption->hide();
            box->hide();
            // The grid row is not advanced here, so the visible boxes start at grid row 0.
            continue;
        }
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(box, row, 1);
        ++row;
    }
    lblCreateDate = TextBoxes::dateLabel(frame);
    lblCreateDate->setObjectName(QStringLiteral("lblCreateDate"));
    lblModifyDate = TextBoxes::dateLabel(frame);
    lblModifyDate->setObjectName(QStringLiteral("lblModifyDate"));
    grid->addWidget(new QLabel(tr("建立日期："), frame), row, 0);
    grid->addWidget(lblCreateDate, row++, 1);
    grid->addWidget(new QLabel(tr("修改日期"), frame), row, 0);
    grid->addWidget(lblModifyDate, row++, 1);

    for (QPushButton *b : {cmdSave, cmdSaveExit, cmdExit})
        b->setMinimumWidth(90);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame, 1);
    layout->addLayout(buttonColumn());
    // The design size, unless the fonts of this desktop need more room.
    setFixedSize(sizeHint().expandedTo(Units::twipsToPixels(QSize(6720, 5340))));
    centreOnOwner(this, parent);

    Form_Load();
}

QString frmClientDetail::text(int index) const
{
    // Boxes are reached only by spec index, through m_boxes.
    return TextBoxes::text(m_boxes.value(index));
}

void frmClientDetail::setText(int index, const QString &text)
{
    TextBoxes::setText(m_boxes.value(index), text);
}

void frmClientDetail::Form_Load()
{
    m_clientId = mMain::glngClientId;
    // glngClientId is read once, when the dialog opens; later changes to it do not affect this
    // dialog.
    mblnNewClient = m_clientId == 0;
    if (!mblnNewClient)
        mLoadClient(QStringLiteral("select * from tblClient where clt_id=?"), {m_clientId});
}

void frmClientDetail::mLoadClient(const QString &sql, const QVariantList &bindings)
{
    const Recordset rs = OpenQuery(sql, bindings);
    // A missing row or a failed query leaves the boxes empty and leaves mstrSavedName and
    // m_version as they were.
    if (!rs.isValid() || rs.recordCount() == 0)
        return;
    setText(kIdBox, rs.text(QStringLiteral("clt_id")));
    const QStringList &columns = ClientStore::columns();
    // Box 1 (the company name) gets columns[0] and box 9 gets columns[8].
    for (int i = kNameBox; i < m_boxes.size(); ++i)
        setText(i, rs.text(columns[i - 1]));
    lblCreateDate->setText(rs.text(QStringLiteral("clt_createdate")));
    lblModifyDate->setText(rs.text(QStringLiteral("clt_modifydate")));
    mstrSavedName = rs.text(QStringLiteral("clt_companyname"));
    // Kept so that the update can tell whether the row was changed since it was read, with the
    // changed flag cleared.
    m_version = {rs.value(QStringLiteral("clt_rowversion")).toInt(), false};
}

bool frmClientDetail::mSaveClient(QString *error)
{
    ClientStore::Values values;
    const QStringList &columns = ClientStore::columns();
    for (int i = kNameBox; i < m_boxes.size(); ++i)
        values.insert(columns[i - 1], text(i)); // as typed, not trimmed
    // The dates are stored as the text the labels show.
    values.insert(QStringLiteral("clt_createdate"), lblCreateDate->text());
    values.insert(QStringLiteral("clt_modifydate"), lblModifyDate->text());

    if (mblnNewClient) {
        qint32 id = 0;
        if (!ClientStore::insertClient(values, &id, error))
            return false;
        // From here on the dialog edits the stored client: a second save updates it.
        m_clientId = id;
        mblnNewClient = false;
        m_version = {};
        setText(kIdBox, QString::number(id));
    } else if (!ClientStore::updateClient(m_clientId, values, &m_version, error)) {
        return false;
    }
    // The name just stored becomes the one a later save compares against, so saving the same name
    // again skips the duplicate check.
    mstrSavedName = text(kNameBox);
    return true;
}

bool frmClientDetail::cmdSave_Click()
{
    // Trimmed only for the checks: "  Acme " is tested as "Acme" but stored with its blanks.
    const QString name = text(kNameBox).trimmed();
    if (name.isEmpty()) {
        Prompts::warning(this, tr("Please enter client name!"));
        m_boxes[kNameBox]->setFocus();
        return false;
    }
    // A stored client keeps its own name without counting as its own duplicate; any other
    // name, a change of letter case included, must be free.
    const bool needsTest = mblnNewClient || name != mstrSavedName;
    QString lookupError;
    // lookupError stays empty when no test is needed, and also when the test runs and succeeds.
    if (needsTest && mMain::ClientNameExists(name, &lookupError)) {
        Prompts::warning(this, tr("Client name existed,please try again other!"));
        return false;
    }
    // A check that could not be made is no licence to store a second client of the name.
    if (!lookupError.isEmpty()) {
        Prompts::error(this, lookupError);
        return false;
    }
    // Only empty dates get today's text, so a loaded client keeps the dates it was read with.
    if (lblCreateDate->text().isEmpty())
        lblCreateDate->setText(Clock::todayText());
    if (lblModifyDate->text().isEmpty())
        lblModifyDate->setText(Clock::todayText());
    QString error;
    // Taken before mSaveClient, because a successful insert clears mblnNewClient.
    const bool wasNew = mblnNewClient;
    const bool saved = mSaveClient(&error);
    // Also after a failed update (the client deleted meanwhile, say): the table then shows the
    // catalogue as it is.
    if (saved || !wasNew)
        mMain::gblnRefreshClientTable = true;
    // A row changed elsewhere does not count as saved: the flag is cleared, the user may reload
    // the stored row, and false reports that nothing was kept.
    if (m_version.changedElsewhere) {
        m_version.changedElsewhere = false;
        if (askReload(this, error))
            mLoadClient(QStringLiteral("select * from tblClient where clt_id=?"), {m_clientId});
        return false;
    }
    if (!saved) {
        Prompts::error(this, error);
        return false;
    }
    return true;
}

// Unsaved changes are dropped without a question.
void frmClientDetail::leaving()
{
    mblnNewClient = false;
}
