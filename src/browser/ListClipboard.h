#pragma once

#include <QObject>

class ItemList;

// Cut, Copy, Paste, Delete and Select all on the list's entries, shared by the list's pop-up
// menu and the Edit menu. The clipboard is the catalogue's own table, so a cut or copy outlives
// the program. A paste and a delete act on the node whose contents the list shows, whatever the
// trees select since.
class ListClipboard : public QObject
{
    Q_OBJECT
public:
    explicit ListClipboard(ItemList *list, QObject *parent = nullptr);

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

    ItemList *m_list;
};
