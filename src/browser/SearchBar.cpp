#include "SearchBar.h"

#include "core/DbMessage.h"
#include "core/Globals.h"
#include "core/ListStatements.h"
#include "core/Recordset.h"
#include "core/SearchCondition.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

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
    txtKeyWords = new QLineEdit(this);
    txtKeyWords->setObjectName(QStringLiteral("txtKeyWords"));
    txtKeyWords->setMinimumWidth(150);
    txtKeyWords->setClearButtonEnabled(true);
    cmdSearch = new QPushButton(QStringLiteral("搜索"), this);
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
    CboSubcat->clear();
    CboSubcat->addItem(SearchCondition::allCategories());
    CboSubcat->setCurrentIndex(0);
    const Recordset rs = OpenQuery(QStringLiteral("tblCategory"));
    if (!rs.isValid()) {
        if (error)
            *error = DbMessage::forRead(rs.lastError());
        return false;
    }
    const int parentColumn = rs.fieldIndex(QStringLiteral("cat_parentid"));
    const int nameColumn = rs.fieldIndex(QStringLiteral("cat_name"));
    QStringList names;
    for (int i = 0; i < rs.recordCount(); ++i)
        if (rs.value(i, parentColumn).toInt() != 0)
            names.append(rs.value(i, nameColumn).toString());
    CboSubcat->addItems(names);
    return true;
}

void SearchBar::cmdSearchClick()
{
    Q_EMIT searchStarted();
    const QString keywords = SearchCondition::trimBlanks(txtKeyWords->text());
    if (keywords.isEmpty()) {
        Q_EMIT statusMessage(QStringLiteral("Please enter keyword!"));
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
    mMain::gstrListSql = ListStatements::searchItems(condition);
    mMain::gstrListOwner = mMain::kOwnerCategory;
    Q_EMIT listRequested();
}
