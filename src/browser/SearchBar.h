#pragma once

#include "core/CategoryStore.h"

#include <QFrame>
#include <QVector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStringListModel;

// fraSearch: keywords, the field to search and a category to restrict to. A search sets
// gstrListSql / gstrListOwner and asks for the list to be filled.
class SearchBar : public QFrame
{
    Q_OBJECT
public:
    explicit SearchBar(QWidget *parent = nullptr);

    void mLoadFieldCombo();
    // False with the database's description in *error when the categories cannot be read; the
    // combo then offers "All category" alone.
    bool mLoadCategoryCombo(QString *error = nullptr);
    // The same from categories already read (the tree's).
    void fillCategoryCombo(const QVector<CategoryStore::CategoryRow> &rows);

    QComboBox *cboFields;
    QComboBox *CboSubcat;
    QLineEdit *txtKeyWords;
    QPushButton *cmdSearch;

Q_SIGNALS:
    // Sent first on every search: the trees forget which node they listed, so that a press on
    // any node but the first refills the list.
    void searchStarted();
    void statusMessage(const QString &text);
    // gstrListSql now holds the search: fill the list.
    void listRequested();

private:
    void cmdSearchClick();

    QStringListModel *m_categoryNames;
};
