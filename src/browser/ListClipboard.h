#pragma once

#include <QObject>

class ItemList;
class KeyedTree;

// Cut, Copy, Paste, Delete and Select all on the list's entries, shared by the list's pop-up
// menu and the Edit menu. The clipboard is the catalogue's own table, so a cut or copy outlives
// the program. A paste goes to the node selected in the tree that owns the list.
class ListClipboard : public QObject
{
    Q_OBJECT
public:
    ListClipboard(ItemList *list, KeyedTree *categoryTree, KeyedTree *templateTree,
                  QObject *parent = nullptr);

    void cut();
    void copy();
    void paste();
    void deleteSelected();
    void selectAll();

Q_SIGNALS:
    // The catalogue changed under the list: refill it.
    void listRefillRequested();
    // A paste changed nothing: another program may have deleted its target since the trees
    // were drawn.
    void treesMayBeStale();

private:
    void fill(const QString &mode);
    void pasteIntoCategory();
    void pasteIntoTemplate();
    // The id of the template selected in the template tree, 0 when no template node is.
    qint32 selectedTemplateId() const;

    ItemList *m_list;
    KeyedTree *m_categoryTree;
    KeyedTree *m_templateTree;
};
