/*
 * Builds the item boxes into a grid and moves values between them and a catalogue row. Boxes and
 * their captions sit in two hashes keyed by the ItemBox index, so both forms reach a box the same
 * way, and kFields pairs each index with the column that loadRow() reads and values() writes back.
 * The hidden category box and the combo keep each other in step: a pick writes the chosen id into
 * the box, and a change of the box's text refills the combo and selects that id.
 */
#include "ItemFields.h"

#include "ItemBoxes.h"
#include "core/CategoryStore.h"
#include "core/Recordset.h"
#include "ui/MultiLineBox.h"
#include "ui/TextBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{

// One box, by its ItemBox index, and the row column it is loaded from and saved to.
struct Field {
    int index;
    const char *column;
};

// The boxes in the order a row fills them.
const Field kFields[] = {
    {ItemBox::Id, "item_id"},          {ItemBox::Code, "item_code"},
    {ItemBox::Category, "item_catid"}, {ItemBox::Name, "item_name"},
    {ItemBox::Price, "item_price"},    {ItemBox::Unit, "item_UnitAmount"},
    {ItemBox::Spec, "item_spec"},      {ItemBox::Weight, "item_weight"},
    {ItemBox::Stuff, "item_stuff"},    {ItemBox::Outlook, "item_outlook"},
    {ItemBox::Color, "item_color"},    {ItemBox::Annotate, "item_annotate"},
};

// Looks the column up by name in the current row; a null value becomes an empty QString.
QString columnText(const Recordset &rs, const char *column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

// A date label at least 90 pixels wide.
QLabel *dateLabel(QWidget *parent)
{
    QLabel *label = TextBoxes::dateLabel(parent);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

// Grid rows: 0 holds the combo across columns 1 to 3; rows 1 and 2 hold two caption and box pairs
// each; row 3 holds the name and its note; rows 4 to 8 hold the five multi-line boxes across
// columns 1 to 3. Columns 1 and 3 take the spare width.
ItemFields::ItemFields(Owner owner, QWidget *parent) : QWidget(parent), m_owner(owner)
{
    const bool dialog = owner == Owner::EditorDialog;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);

    lblSubCategroy = new QLabel(tr("目录："), this);
    lblSubCategroy->setObjectName(QStringLiteral("lblSubCategroy"));
    cboSubCat = new QComboBox(this);
    cboSubCat->setObjectName(QStringLiteral("cboSubCat"));
    cboSubCat->setEditable(false);
    grid->addWidget(lblSubCategroy, 0, 0);
    grid->addWidget(cboSubCat, 0, 1, 1, 3);

    // These boxes must exist before the placing loop below reads them with operator[], which on a
    // missing index would insert and hand back a null pointer.
    addLine(ItemBox::Code, 18, dialog ? tr("代码：") : tr("Ref no:"));
    addLine(ItemBox::Weight, 22, tr("质量："));
    addLine(ItemBox::Price, 22, tr("单价："));
    addLine(ItemBox::Unit, 22, tr("单位："));
    addLine(ItemBox::Name, 22, tr("名称："));
    // Each pair fills one grid row: Code and Weight on row 1, Price and Unit on row 2, with
    // captions in columns 0 and 2 and boxes in columns 1 and 3.
    const int rows[][2] = {{ItemBox::Code, ItemBox::Weight}, {ItemBox::Price, ItemBox::Unit}};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(m_captions[rows[r][0]], r + 1, 0);
        grid->addWidget(m_boxes[rows[r][0]], r + 1, 1);
        grid->addWidget(m_captions[rows[r][1]], r + 1, 2);
        grid->addWidget(m_boxes[rows[r][1]], r + 1, 3);
    }
    grid->addWidget(m_captions[ItemBox::Name], 3, 0);
    grid->addWidget(m_boxes[ItemBox::Name], 3, 1);
    grid->addWidget(new QLabel(tr("(必填)"), this), 3, 2, 1, 2);

    const QList<QPair<int, QString>> multi = {
        {ItemBox::Spec, tr("规格：")},
        {ItemBox::Color, tr("颜色：")},
        {ItemBox::Outlook, tr("外观：")},
        {ItemBox::Stuff, tr("材料：")},
        {ItemBox::Annotate, dialog ? tr("附注：") : tr("备注：")},
    };
    // Starts below the name row; the captions align to the top because each box is 48 pixels high.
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
        addLine(ItemBox::Id, 32767, QStringLiteral("item_id:"));
    addLine(ItemBox::Category, 32767, QStringLiteral("item_catid:"));
    // The record form has no id box, and without this check m_boxes[index] would insert a null
    // entry and hide() would be called through it.
    for (int index : {ItemBox::Id, ItemBox::Category}) {
        if (!m_boxes.contains(index))
            continue;
        m_boxes[index]->hide();
        m_captions[index]->hide();
    }
    // The static_cast holds because addLine made this box with TextBoxes::lineBox. The combo's
    // activated signal fires only on a pick by the user, which is why mFillCategoryCombo calls
    // cboSubCat_Click itself.
    connect(static_cast<QLineEdit *>(m_boxes[ItemBox::Category]), &QLineEdit::textChanged, this,
            &ItemFields::categoryBoxChanged);
    connect(cboSubCat, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cboSubCat_Click(); });

    // dateBlock is a child of this widget but stays out of its grid; the owning form must put it
    // into its own layout.
    dateBlock = new QWidget(this);
    auto *dates = new QGridLayout(dateBlock);
    dates->setContentsMargins(0, 0, 0, 0);
    lblCreateDate = dateLabel(dateBlock);
    lblCreateDate->setObjectName(QStringLiteral("lblCreateDate"));
    lblModifyDate = dateLabel(dateBlock);
    lblModifyDate->setObjectName(QStringLiteral("lblModifyDate"));
    dates->addWidget(new QLabel(tr("建立日期："), dateBlock), 0, 0);
    dates->addWidget(lblCreateDate, 0, 1);
    dates->addWidget(new QLabel(tr("修改日期："), dateBlock), 1, 0);
    dates->addWidget(lblModifyDate, 1, 1);
    dates->setColumnStretch(1, 1);
}

// Names the box txtFields_<index>, e.g. Code gives "txtFields_1". Adding the same index again
// replaces both hash entries.
void ItemFields::addLine(int index, int maxLength, const QString &captionText)
{
    QLineEdit *box = TextBoxes::lineBox(maxLength, this);
    box->setObjectName(QStringLiteral("txtFields_%1").arg(index));
    m_boxes.insert(index, box);
    m_captions.insert(index, new QLabel(captionText, this));
}

// Same naming as addLine; the box is held at a fixed 48 pixels high.
void ItemFields::addMultiLine(int index, const QString &captionText)
{
    auto *box = new MultiLineBox(96, this);
    box->setObjectName(QStringLiteral("txtFields_%1").arg(index));
    box->setFixedHeight(48);
    m_boxes.insert(index, box);
    m_captions.insert(index, new QLabel(captionText, this));
}

// The ten shown boxes; Id and Category are left out and cleared separately by the dialog.
const QList<int> &ItemFields::visibleIndices()
{
    static const QList<int> indices = {
        ItemBox::Code, ItemBox::Weight, ItemBox::Price,   ItemBox::Unit,  ItemBox::Name,
        ItemBox::Spec, ItemBox::Color,  ItemBox::Outlook, ItemBox::Stuff, ItemBox::Annotate};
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

// The signal blocker keeps clear() and addItem() from raising signals while the list is rebuilt.
// Selection: catId 0 takes the first entry; otherwise the first entry with that id; when none
// matches the index stays -1 and the category box is left as it was. Example: a root, then A (id
// 5) and B (id 7); catId 7 gives the list [A, B], index 1, and "7" in the box.
void ItemFields::mFillCategoryCombo(qint32 catId)
{
    int selected = -1;
    {
        const QSignalBlocker blocker(cboSubCat);
        cboSubCat->clear();
        QVector<CategoryStore::CategoryRow> rows;
        CategoryStore::readCategories(&rows);
        for (const CategoryStore::CategoryRow &row : rows) {
            if (row.parentId == 0)
                continue; // items are never filed under the root
            // The id travels with the entry: two categories may share a name.
            cboSubCat->addItem(row.name, row.id);
            const int i = cboSubCat->count() - 1;
            if (selected < 0 && (catId == 0 ? i == 0 : row.id == catId))
                selected = i;
        }
        cboSubCat->setCurrentIndex(selected);
    }
    // Selecting in code raises the combo's Click as a pick by the user does.
    if (selected >= 0)
        cboSubCat_Click();
}

// With no entry selected currentData() is invalid and gives 0, so the box keeps its text.
void ItemFields::cboSubCat_Click()
{
    const qint32 id = cboSubCat->currentData().toInt();
    if (id != 0)
        setText(ItemBox::Category, QString::number(id));
}

// Refills the combo for the category now in the hidden box. Runs only on a real change of the
// text (QLineEdit says nothing when the same text is stored again), which is what ends the
// combo -> box -> combo chain.
void ItemFields::categoryBoxChanged()
{
    // An empty box takes the owner's default under a blocker, so that write does not call this
    // slot again. Example in the dialog: "" becomes "0", the combo selects its first entry, and
    // the click writes that entry's id, e.g. "5".
    auto *box = static_cast<QLineEdit *>(m_boxes[ItemBox::Category]);
    if (box->text().isEmpty()) {
        const QSignalBlocker blocker(box);
        box->setText(m_owner == Owner::EditorDialog ? QStringLiteral("0") : QStringLiteral("1"));
    }
    mFillCategoryCombo(box->text().toInt());
}

// Only boxes this owner has are filled, so the record form skips item_id. The version is -1 when
// the row has no item_rowversion column.
void ItemFields::loadRow(const Recordset &rs)
{
    for (const Field &f : kFields) {
        if (hasBox(f.index))
            setText(f.index, columnText(rs, f.column));
    }
    setDates(columnText(rs, "item_createdate"), columnText(rs, "item_lastmodifydate"));
    const int versionColumn = rs.fieldIndex(QStringLiteral("item_rowversion"));
    m_version = {versionColumn < 0 ? -1 : rs.value(QStringLiteral("item_rowversion")).toInt(),
                 false};
}

// setText("") on a box that is already empty raises no textChanged, so the default value and the
// combo refill would otherwise be skipped; a non-empty category box gets them through the signal.
void ItemFields::clearBoxes(const QList<int> &indices)
{
    for (int index : indices) {
        // Emptying the category box always counts as a change, even when it was empty already.
        if (index == ItemBox::Category && text(index).isEmpty())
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

// Every kFields column except item_id, plus both dates as the labels show them; the id goes to the
// save as its own argument.
ItemStore::Values ItemFields::values() const
{
    ItemStore::Values v;
    for (const Field &f : kFields) {
        if (f.index != ItemBox::Id)
            v.insert(QString::fromLatin1(f.column), text(f.index));
    }
    v.insert(QStringLiteral("item_createdate"), lblCreateDate->text());
    v.insert(QStringLiteral("item_lastmodifydate"), lblModifyDate->text());
    return v;
}
