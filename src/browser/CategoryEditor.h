#pragma once

#include <QObject>
#include <QString>

class CategoryTree;

// The category tree's pop-up commands: add a sub-category, rename and delete a category, always
// on the tree's selected node. The tree changes in place; nothing else is refilled.
class CategoryEditor : public QObject
{
    Q_OBJECT
public:
    explicit CategoryEditor(CategoryTree *tree);

    void mnuTvAdd_Click();
    void mnuTvRename_Click();
    void mnuTvDelete_Click();

private:
    // Asks until the name is accepted (true, *name set) or the box is cancelled or left empty.
    bool askName(const QString &start, const QString &title, qint32 parentId, QString *name);

    CategoryTree *m_tree;
};
