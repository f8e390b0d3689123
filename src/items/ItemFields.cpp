#include "ItemFields.h"

#include "core/Catalogue.h"
#include "core/Recordset.h"
#include "ui/MultiLineBox.h"
#include "ui/TextBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{

constexpr int kCategoryBox = 14;
constexpr int kIdBox = 6;

struct Field {
    int index;
    const char *column;
};

// The boxes in the order a row fills them.
const Field kFields[] = {
    {6, "item_id"},     {1, "item_code"},        {14, "item_catid"}, {8, "item_name"},
    {10, "item_price"}, {15, "item_UnitAmount"}, {12, "item_spec"},  {16, "item_weight"},
    {13, "item_stuff"}, {9, "item_outlook"},     {2, "item_color"},  {0, "item_annotate"},
};

QString columnText(const Recordset &rs, const char *column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

QLabel *dateLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setMinimumWidth(90);
    return label;
}

} // namespace

ItemFields::ItemFields(Owner owner, QWidget *parent) : QWidget(parent), m_owner(owner)
{
    const bool dialog = owner == Owner::EditorDialog;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);

    lblSubCategroy = new QLabel(QStringLiteral("目录："), this);
    lblSubCategroy->setObjectName(QStringLiteral("lblSubCategroy"));
    cboSubCat = new QComboBox(this);
    cboSubCat->setObjectName(QStringLiteral("cboSubCat"));
    cboSubCat->setEditable(false);
    grid->addWidget(lblSubCategroy, 0, 0);
    grid->addWidget(cboSubCat, 0, 1, 1, 3);

    addLine(1, 18, dialog ? QStringLiteral("代码：") : QStringLiteral("Ref no:"));
    addLine(16, 22, QStringLiteral("质量："));
    addLine(10, 22, QStringLiteral("单价："));
    addLine(15, 22, QStringLiteral("单位："));
    addLine(8, 22, QStringLiteral("名称："));
    const int rows[][2] = {{1, 16}, {10, 15}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(m_captions[rows[r][0]], r + 1, 0);
        grid->addWidget(m_boxes[rows[r][0]], r + 1, 1);
        grid->addWidget(m_captions[rows[r][1]], r + 1, 2);
        grid->addWidget(m_boxes[rows[r][1]], r + 1, 3);
    }
    grid->addWidget(m_captions[8], 3, 0);
    grid->addWidget(m_boxes[8], 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("(必填)"), this), 3, 2, 1, 2);

    const QList<QPair<int, QString>> multi = {
        {12, QStringLiteral("规格：")},
        {2, QStringLiteral("颜色：")},
        {9, QStringLiteral("外观：")},
        {13, QStringLiteral("材料：")},
        {0, dialog ? QStringLiteral("附注：") : QStringLiteral("备注：")},
    };
    int row = 4;
    for (const auto &m : multi) {
        addMultiLine(m.first, m.second);
        grid->addWidget(m_captions[m.first], row, 0, Qt::AlignTop);
        grid->addWidget(m_boxes[m.first], row, 1, 1, 3);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The hidden boxes carry the id and the category id; they are never shown.
    if (dialog)
        addLine(kIdBox, 32767, QStringLiteral("item_id:"));
    addLine(kCategoryBox, 32767, QStringLiteral("item_catid:"));
    for (int index : {kIdBox, kCategoryBox}) {
        if (!m_boxes.contains(index))
            continue;
        m_boxes[index]->hide();
        m_captions[index]->hide();
    }
    connect(static_cast<QLineEdit *>(m_boxes[kCategoryBox]), &QLineEdit::textChanged, this,
            &ItemFields::categoryBoxChanged);
    connect(cboSubCat, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cboSubCat_Click(); });

    dateBlock = new QWidget(this);
    auto *dates = new QGridLayout(dateBlock);
    dates->setContentsMargins(0, 0, 0, 0);
    lblCreateDate = dateLabel(dateBlock);
    lblCreateDate->setObjectName(QStringLiteral("lblCreateDate"));
    lblModifyDate = dateLabel(dateBlock);
    lblModifyDate->setObjectName(QStringLiteral("lblModifyDate"));
    dates->addWidget(new QLabel(QStringLiteral("建立日期："), dateBlock), 0, 0);
    dates->addWidget(lblCreateDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("修改日期："), dateBlock), 1, 0);
    dates->addWidget(lblModifyDate, 1, 1);
    dates->setColumnStretch(1, 1);
}

void ItemFields::addLine(int index, int maxLength, const QString &captionText)
{
    QLineEdit *box = TextBoxes::lineBox(maxLength, this);
    box->setObjectName(QStringLiteral("txtFields_%1").arg(index));
    m_boxes.insert(index, box);
    m_captions.insert(index, new QLabel(captionText, this));
}

void ItemFields::addMultiLine(int index, const QString &captionText)
{
    auto *box = new MultiLineBox(96, this);
    box->setObjectName(QStringLiteral("txtFields_%1").arg(index));
    box->setFixedHeight(48);
    m_boxes.insert(index, box);
    m_captions.insert(index, new QLabel(captionText, this));
}

const QList<int> &ItemFields::visibleIndices()
{
    static const QList<int> indices = {1, 16, 10, 15, 8, 12, 2, 9, 13, 0};
    return indices;
}

QString ItemFields::text(int index) const
{
    return TextBoxes::text(m_boxes.value(index));
}

void ItemFields::setText(int index, const QString &text)
{
    TextBoxes::setText(m_boxes.value(index), text);
}

void ItemFields::mFillCategoryCombo(qint32 catId)
{
    int selected = -1;
    {
        const QSignalBlocker blocker(cboSubCat);
        cboSubCat->clear();
        const Recordset rs =
            OpenQuery(QStringLiteral("select * from tblCategory where cat_parentid<>0"));
        const int nameColumn = rs.fieldIndex(QStringLiteral("Cat_name"));
        const int idColumn = rs.fieldIndex(QStringLiteral("Cat_id"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            cboSubCat->addItem(rs.value(i, nameColumn).toString());
            if (selected < 0 && (catId == 0 ? i == 0 : rs.value(i, idColumn).toInt() == catId))
                selected = i;
        }
        cboSubCat->setCurrentIndex(selected);
    }
    // Selecting in code raises the combo's Click as a pick by the user does.
    if (selected >= 0)
        cboSubCat_Click();
}

void ItemFields::cboSubCat_Click()
{
    const qint32 id = mMain::GetCategoryIdByName(cboSubCat->currentText().trimmed());
    if (id != 0)
        setText(kCategoryBox, QString::number(id));
}

// Refills the combo for the category now in the hidden box. Runs only on a real change of the
// text (QLineEdit says nothing when the same text is stored again), which is what ends the
// combo -> box -> combo chain.
void ItemFields::categoryBoxChanged()
{
    auto *box = static_cast<QLineEdit *>(m_boxes[kCategoryBox]);
    if (box->text().isEmpty()) {
        const QSignalBlocker blocker(box);
        box->setText(m_owner == Owner::EditorDialog ? QStringLiteral("0") : QStringLiteral("1"));
    }
    mFillCategoryCombo(box->text().toInt());
}

void ItemFields::loadRow(const Recordset &rs)
{
    for (const Field &f : kFields) {
        if (hasBox(f.index))
            setText(f.index, columnText(rs, f.column));
    }
    setDates(columnText(rs, "item_createdate"), columnText(rs, "item_lastmodifydate"));
}

void ItemFields::clearBoxes(const QList<int> &indices)
{
    for (int index : indices) {
        // Emptying the category box always counts as a change, even when it was empty already.
        if (index == kCategoryBox && text(index).isEmpty())
            categoryBoxChanged();
        else
            setText(index, QString());
    }
}

void ItemFields::setDates(const QString &create, const QString &modify)
{
    lblCreateDate->setText(create);
    lblModifyDate->setText(modify);
}

void ItemFields::stampDates(const QString &today)
{
    if (lblModifyDate->text().isEmpty())
        lblModifyDate->setText(today);
    if (lblCreateDate->text().isEmpty())
        lblCreateDate->setText(today);
}

ItemStore::Values ItemFields::values() const
{
    ItemStore::Values v;
    for (const Field &f : kFields) {
        if (f.index != kIdBox)
            v.insert(QString::fromLatin1(f.column), text(f.index));
    }
    v.insert(QStringLiteral("item_createdate"), lblCreateDate->text());
    v.insert(QStringLiteral("item_lastmodifydate"), lblModifyDate->text());
    return v;
}
