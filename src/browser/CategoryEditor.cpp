/*
 * Runs the category tree's add, rename and delete commands, which the constructor wires to the
 * tree's pop-up actions. Each command asks the user through Prompts, checks or writes through
 * CategoryStore, and then patches the tree in place: a new child node, new text, or the node
 * removed. askName asks again, with a warning line above the prompt, until CategoryStore accepts
 * the name or the user gives up.
 */
#include "CategoryEditor.h"

#include "CategoryTree.h"
#include "core/Catalogue.h"
#include "core/CategoryStore.h"
#include "ui/BusyGuard.h"
#include "ui/Prompts.h"
#include "ui/WorkProgress.h"

#include <QAction>

namespace
{
// A warning stands above the prompt with an empty line between.
QString warningLine(const QString &text)
{
    return text + QStringLiteral("\n\n");
}
} // namespace

CategoryEditor::CategoryEditor(CategoryTree *tree) : QObject(tree), m_tree(tree)
{
    connect(tree->mnuTvAdd, &QAction::triggered, this, &CategoryEditor::mnuTvAdd_Click);
    connect(tree->mnuTvRename, &QAction::triggered, this, &CategoryEditor::mnuTvRename_Click);
    connect(tree->mnuTvDelete, &QAction::triggered, this, &CategoryEditor::mnuTvDelete_Click);
}

bool CategoryEditor::askName(const QString &start, const QString &title, qint32 parentId,
                             QString *name)
{
    QString warning;
    QString answer = start;
    // After a TooLong or Exists warning, the trimmed last answer is offered again. A cancelled box
    // becomes an empty string, which still goes through checkName like any other answer.
    for (;;) {
        bool ok = false;
        const QString typed = Prompts::instance().input(
            m_tree, warning + tr("Please enter new category name(10<)"), title, answer, &ok);
        answer = ok ? typed.trimmed() : QString();
        QString error;
        switch (CategoryStore::checkName(answer, parentId, &error)) {
        case CategoryStore::NameCheck::Accepted:
            *name = answer;
            return true;
        case CategoryStore::NameCheck::Empty:
            return false;
        case CategoryStore::NameCheck::TooLong:
            warning = warningLine(tr(" * New category name is long!"));
            break;
        case CategoryStore::NameCheck::Exists:
            warning = warningLine(tr(" * Category name existed,please try again other!"));
            break;
        case CategoryStore::NameCheck::Failed:
            Prompts::error(m_tree, error);
            return false;
        }
    }
}

void CategoryEditor::mnuTvAdd_Click()
{
    QTreeWidgetItem *selected = m_tree->selectedNode();
    if (!selected)
        return;
    // The new category is filed under the selected node's category; categoryId gives 1 for a key
    // shorter than two characters.
    const qint32 parentId = CategoryTree::categoryId(selected);
    QString name;
    if (!askName(QString(), tr("Add category"), parentId, &name))
        return;
    qint32 id = 0;
    QString error;
    if (!CategoryStore::addCategory(parentId, name, &id, &error)) {
        Prompts::error(m_tree, error);
        return;
    }
    // Neither expanded nor selected: the user stays where they were.
    m_tree->addNode(CategoryTree::nodeIndex(selected), QStringLiteral("C") + QString::number(id),
                    name, 2, 3);
}

void CategoryEditor::mnuTvRename_Click()
{
    QTreeWidgetItem *selected = m_tree->selectedNode();
    // Node index 1 cannot be renamed. The new name is checked against parentId, the category of
    // the node's parent.
    if (!selected || CategoryTree::nodeIndex(selected) == 1)
        return;
    const qint32 parentId = CategoryTree::categoryId(selected->parent());
    QString name;
    if (!askName(selected->text(0), tr("Rename category"), parentId, &name))
        return;
    bool found = false;
    QString error;
    if (!CategoryStore::renameCategory(CategoryTree::categoryId(selected), name, &found, &error)) {
        Prompts::error(m_tree, error);
        return;
    }
    // A rename that raised no error but matched no row is reported as a system error, and the node
    // keeps its text.
    if (!found) {
        Prompts::error(m_tree, tr("System error!"));
        return;
    }
    selected->setText(0, name);
}

void CategoryEditor::mnuTvDelete_Click()
{
    QTreeWidgetItem *selected = m_tree->selectedNode();
    const qint32 id = CategoryTree::nodeId(selected);
    if (id == 0)
        return; // the root
    const QString key = CategoryTree::nodeKey(selected);
    // The question must not lose its warnings to a look-up that failed: then nothing is asked.
    QString error;
    const bool subCategories = CategoryStore::hasSubCategories(id, &error);
    // hasItems is asked only when the first look-up set no error, so one failed look-up stops both
    // the question and the delete.
    const bool items = error.isEmpty() && CategoryStore::hasItems(id, &error);
    if (!error.isEmpty()) {
        Prompts::error(m_tree, tr("The category could not be deleted: ") + error);
        return;
    }
    QString question;
    if (subCategories)
        question += warningLine(" * Cover sub category");
    if (items)
        question += warningLine(" * Cover file!");
    if (!Prompts::confirm(m_tree, question + tr("You sure delete?"), tr("Warning!")))
        return;
    bool ok = false;
    {
        // The busy cursor and progress box end with this block, before any message below. A
        // cancelled delete only posts its error to the status line and leaves the node alone.
        BusyGuard busy(m_tree->window());
        WorkProgress progress(m_tree, tr("Deleting..."), true);
        ok = mMain::DeleteCategoryTree(id, &error, progress.callback());
        if (!ok && progress.cancelled()) {
            Q_EMIT m_tree->statusMessage(error);
            return;
        }
    }
    // Pictures that resist after the rows are gone still leave the category deleted. The node is
    // looked up again: the windows were served while the delete ran.
    QString lookUp;
    // After a failed delete, the node still goes if the category no longer exists and the
    // existence check itself set no error.
    if (ok || (!CategoryStore::exists(id, &lookUp) && lookUp.isEmpty()))
        m_tree->removeCategoryNode(m_tree->nodeByKey(key));
    if (!ok)
        Prompts::error(m_tree, error);
}
