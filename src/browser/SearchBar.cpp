/*
 * Builds the search strip (field combo, category combo, keyword box and button) and turns a search
 * into the list statement kept in mMain's globals. The caller fills the combos: the fields from
 * SearchCondition, the categories either read here or taken from rows already read for the tree. A
 * click or Enter in the keyword box runs cmdSearchClick, which sends searchStarted first, checks
 * the keywords and the condition, stores the statement and owner, and sends listRequested.
 */
#include "SearchBar.h"

#include "core/CategoryStore.h"
#include "core/DbMessage.h"
#include "core/Globals.h"
#include "core/Recordset.h"
#include "core/SearchCondition.h"
#include "core/SearchIndex.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

SearchBar::SearchBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraSearch"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);

    cboFields = new QComboBox(this);
    cboFields->setObjectName(QStringLiteral("cboFields"));
    cboFields->setMinimumContentsLength(9);
    CboSubcat = new QComboBox(this);
    CboSubcat->setObjectName(QStringLiteral("CboSubcat"));
    CboSubcat->setMinimumContentsLength(11);
    CboSubcat->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Names only: a plain list of texts holds thousands of categories in a fraction of the
    // memory that one full item per entry takes, and fills at once.
    m_categoryNames = new QStringListModel(CboSubcat);
    CboSubcat->setModel(m_categoryNames);
    txtKeyWords = new QLineEdit(this);
    txtKeyWords->setObjectName(QStringLiteral("txtKeyWords"));
    txtKeyWords->setMinimumWidth(150);
    cmdSearch = new QPushButton(tr("搜索"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);

    layout->addWidget(cboFields);
    layout->addWidget(CboSubcat);
    layout->addWidget(txtKeyWords, 1);
    layout->addWidget(cmdSearch);
    setMaximumWidth(570);

    connect(cmdSearch, &QPushButton::clicked, this, &SearchBar::cmdSearchClick);
    connect(txtKeyWords, &QLineEdit::returnPressed, this, &SearchBar::cmdSearchClick);
}

void SearchBar::mLoadFieldCombo()
{
    cboFields->clear();
    cboFields->addItems(SearchCondition::fieldChoices());
    cboFields->setCurrentIndex(0);
}

bool SearchBar::mLoadCategoryCombo(QString *error)
{
    QVector<CategoryStore::CategoryRow> rows;
    const bool read = CategoryStore::readCategories(&rows, error);
    // A failed read still leaves the all-categories entry alone in the combo, so no names from an
    // earlier fill remain.
    fillCategoryCombo(read ? rows : QVector<CategoryStore::CategoryRow>());
    return read;
}

void SearchBar::fillCategoryCombo(const QVector<CategoryStore::CategoryRow> &rows)
{
    // The all-categories entry is always at index 0, and the reserve counts it.
    QStringList names{SearchCondition::allCategories()};
    names.reserve(rows.size() + 1);
    // Rows whose parentId is 0 are skipped; for example, rows (1, parent 0), (2 "A", parent 1) and
    // (3 "B", parent 2) give the list [all, A, B].
    for (const CategoryStore::CategoryRow &row : rows)
        if (row.parentId != 0)
            names.append(row.name);
    m_categoryNames->setStringList(names);
    // Every refill resets the restriction to all categories.
    CboSubcat->setCurrentIndex(0);
}

void SearchBar::cmdSearchClick()
{
    // Sent before the keywords are checked, so the trees forget their listed node even when an
    // empty search changes nothing else.
    Q_EMIT searchStarted();
    const QString keywords = SearchCondition::trimBlanks(txtKeyWords->text());
    if (keywords.isEmpty()) {
        Q_EMIT statusMessage(tr("Please enter keyword!"));
        return;
    }
    QString error;
    const QString condition =
        mBuildSearchCondition(keywords, SearchCondition::trimBlanks(cboFields->currentText()),
                              SearchCondition::trimBlanks(CboSubcat->currentText()), &error);
    // Searching every category instead would answer a question that was not asked.
    if (!error.isEmpty()) {
        Prompts::error(this, error);
        return;
    }
    // The trimmed field text goes to the search statement as well as to the condition.
    mMain::gstrListSql = SearchIndex::searchItems(
        condition, keywords, SearchCondition::trimBlanks(cboFields->currentText()));
    // Marked as a category list, so the list and the clipboard treat the result the way they treat
    // a category's items.
    mMain::gstrListOwner = mMain::kOwnerCategory;
    mMain::gstrListKey.clear(); // found in any category: no node to paste into
    Q_EMIT listRequested();
}
