/*
 * The items mirror the store's tables, and each carries its record's id in kIdRole. fill() builds
 * them with the tree's signals blocked. Saving, creating a folder and deleting change the store
 * before the items, while a drop ends in a full rebuild. Selection leaves through
 * onViewPointSelected and onViewPointChanged. Changes to an item feed back in two ways, each with
 * its own guard: itemChanged leads to updateChecks(), and dataChanged() leads to renameCurrent().
 * A reload deletes the items and replaces m_root, so no item pointer may be kept across it.
 */
#include "DLXViewPointTree.h"

#include "DLXToolBarIcons.h"
#include "DLXViewPointStore.h"
#include "XKQMessageBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>

namespace {

// The state is taken once: each child's change carries a passing partial state up to the item.
void setChildrenState(QTreeWidgetItem *item)
{
    // With two unchecked children and the item just checked, setting the first child turns the
    // item to PartiallyChecked. Reading the state again there would hand the partial state to the
    // second child.
    const Qt::CheckState state = item->checkState(0);
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, state);
}

// Any answer but Yes counts as a refusal, so callers can simply return on false.
bool askViewPointQuestion(const QString &text)
{
    XKQMessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.title = DLXViewPointTree::tr("Confirm");
    request.text = text;
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    return showMessageBox(request) == QMessageBox::Yes;
}

} // namespace

DLXViewPointTree::DLXViewPointTree(DLXViewPointStore *store, QWidget *parent)
    : QTreeWidget(parent)
    , m_store(store)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setProperty("_q_no_animation", true);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ padding:2px;} QLineEdit{border:1.5px}"));
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    m_saveAction = new QAction(tr("Save ViewPoint"), this);
    m_deleteAction = new QAction(tr("Delete"), this);
    m_folderAction = new QAction(tr("New Folder"), this);
    m_renameAction = new QAction(tr("Rename"), this);
    // DoSaveViewPoint has two overloads, so qOverload<> picks the one without a prefix, which
    // supplies the translated default.
    connect(m_saveAction, &QAction::triggered, this, qOverload<>(&DLXViewPointTree::DoSaveViewPoint));
    connect(m_deleteAction, &QAction::triggered, this, &DLXViewPointTree::DoDelete);
    connect(m_folderAction, &QAction::triggered, this, &DLXViewPointTree::DoCreateFolder);
    connect(m_renameAction, &QAction::triggered, this, &DLXViewPointTree::DoRename);
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            &DLXViewPointTree::ResponseSelectedViewPointChange);
    // itemChanged also comes for changes made in code, and the spread of a check to children and
    // parents relies on that.
    connect(this, &QTreeWidget::itemChanged, this, &DLXViewPointTree::updateChecks);
}

// The id -1 means no item at all; the root gives 0, which equals kNoFolder, so it can be passed on
// as a folder id.
GOBJECTID DLXViewPointTree::itemId(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kIdRole).value<quint64>() : GOBJECTID(-1);
}

QTreeWidgetItem *DLXViewPointTree::addItem(ItemKind kind, GOBJECTID id, const QString &name,
                                           QTreeWidgetItem *parent)
{
    auto *item = new QTreeWidgetItem(kind);
    const bool folder = kind == FolderItem;
    item->setIcon(0, toolbarIcon(folder ? QStringLiteral("AddGroup.png") : QStringLiteral("ViewPoint.png")));
    // Viewpoints can be dragged but take no drops, and folders the reverse, which keeps the tree
    // at two levels below the root at most.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEnabled | (folder ? Qt::ItemIsDropEnabled : Qt::ItemIsDragEnabled));
    // The data is set before the item joins the tree, so filling it in triggers neither
    // itemChanged nor dataChanged().
    item->setData(0, kIdRole, QVariant::fromValue<quint64>(id));
    item->setText(0, name);
    item->setCheckState(0, Qt::Unchecked);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void DLXViewPointTree::addCurrentItem(ItemKind kind, GOBJECTID id, const QString &name,
                                      QTreeWidgetItem *parent)
{
    QTreeWidgetItem *item = nullptr;
    {
        // The blocker ends with this inner block: the insertion is silent, but the selection made
        // afterwards has to be announced.
        const QSignalBlocker blocker(this);
        item = addItem(kind, id, name, parent);
    }
    // Selecting it restores a new viewpoint.
    setCurrentItem(item);
}

void DLXViewPointTree::reload(bool sorted)
{
    fill(sorted);
    // The rebuilt tree selects nothing: the remark editor lets go of the viewpoint it showed.
    ResponseSelectedViewPointChange();
}

void DLXViewPointTree::fill(bool sorted)
{
    // Without this, clearing the old items could report selection changes while the tree is half
    // built.
    const QSignalBlocker blocker(this);
    clear();
    QStringList folderNames;
    const QList<GOBJECTID> folders = m_store->groupList(folderNames, sorted);
    m_root = addItem(FolderItem, 0, tr("All"), nullptr);
    // One walk of the viewpoint table serves all folders; a folder missing from the hash gets an
    // empty list.
    const QHash<quint64, DLXViewPointStore::NamedIds> byFolder = m_store->viewPointsByFolder();
    const auto addViewPoints = [&](GOBJECTID folderId, QTreeWidgetItem *parent) {
        QStringList names;
        const QList<GOBJECTID> ids =
            DLXViewPointStore::listed(byFolder.value(folderId), names, sorted);
        for (int i = 0; i < ids.size(); ++i)
            addItem(ViewPointItem, ids[i], names[i], parent);
    };
    for (int i = 0; i < folders.size(); ++i)
        addViewPoints(folders[i], addItem(FolderItem, folders[i], folderNames[i], m_root));
    // Viewpoints without a folder hang directly under the root, after the folders.
    addViewPoints(DLXViewPointStore::kWithoutFolder, m_root);
    expandAll();
}

void DLXViewPointTree::ensureRoot()
{
    // Commands that add an item need m_root as a parent, so they call this before they read m_root
    // or the current item.
    if (topLevelItemCount() == 0)
        reload(false);
}

QList<GOBJECTID> DLXViewPointTree::checkedViewPoints() const
{
    QList<GOBJECTID> ids;
    // m_root is null until the first fill.
    if (!m_root)
        return ids;
    // Only the viewpoints' own states count. A checked folder without children adds nothing, and a
    // partly checked one adds just its checked children.
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem *child = m_root->child(i);
        if (child->type() == ViewPointItem) {
            if (child->checkState(0) == Qt::Checked)
                ids << itemId(child);
            continue;
        }
        for (int j = 0; j < child->childCount(); ++j) {
            if (child->child(j)->checkState(0) == Qt::Checked)
                ids << itemId(child->child(j));
        }
    }
    return ids;
}

void DLXViewPointTree::DoSaveViewPoint(const QString &prefix)
{
    // This has to come first: the reload it may do replaces m_root and leaves nothing selected.
    ensureRoot();
    GOBJECTID folderId = DLXViewPointStore::kNoFolder;
    QTreeWidgetItem *parent = m_root;
    // The new viewpoint goes beside the current one or into the current folder. With a viewpoint
    // of folder 7 current, folderId becomes 7 and the parent is that folder's item; with the root
    // current, folderId is 0, which is kNoFolder.
    if (QTreeWidgetItem *current = currentItem()) {
        if (current->type() == FolderItem) {
            folderId = itemId(current);
            parent = current;
        } else {
            folderId = m_store->groupOfViewPoint(itemId(current));
            parent = current->parent() ? current->parent() : m_root;
        }
    }
    QString name;
    const GOBJECTID id = m_store->saveViewPoint(folderId, name, prefix, false);
    // An id of 0 means nothing was stored, so no item may appear.
    if (id == 0)
        return;
    addCurrentItem(ViewPointItem, id, name, parent);
}

void DLXViewPointTree::DoSaveViewPoint()
{
    DoSaveViewPoint(tr("ViewPoint"));
}

void DLXViewPointTree::DoCreateFolder()
{
    ensureRoot();
    QString name;
    const GOBJECTID id = m_store->createGroup(name, tr("Folder"));
    if (id == 0)
        return;
    addCurrentItem(FolderItem, id, name, m_root);
}

void DLXViewPointTree::DoDelete()
{
    QTreeWidgetItem *item = currentItem();
    // The root stands for "no folder" and has no record.
    if (!item || item == m_root)
        return;
    if (item->type() == ViewPointItem) {
        if (!askViewPointQuestion(tr("Are you sure to delete this ViewPoint?")))
            return;
        const GOBJECTID id = itemId(item);
        // Listeners hear of the deletion while the record still exists, so they can still look it
        // up by its id.
        emit onViewPointDeleted({id});
        m_store->deleteViewPoint(id);
        delete item;
        return;
    }
    deleteFolder(item);
}

void DLXViewPointTree::deleteFolder(QTreeWidgetItem *item)
{
    const QString question =
        item->childCount() == 0
            ? tr("Are you sure to delete this Folder?")
            : tr("If you delete this folder, all ViewPoints in this folder will be deleted. Are you sure?");
    if (!askViewPointQuestion(question))
        return;
    const GOBJECTID folderId = itemId(item);
    QStringList names;
    // The ids are collected before deleteGroup(), since afterwards the store could no longer list
    // them by this folder.
    const QList<GOBJECTID> ids = m_store->viewPointList(folderId, names, false);
    if (!ids.isEmpty())
        emit onViewPointDeleted(ids);
    m_store->deleteGroup(folderId);
    delete item;
}

void DLXViewPointTree::DoSort()
{
    reload(true);
}

void DLXViewPointTree::DoRename()
{
    if (QTreeWidgetItem *item = currentItem())
        editItem(item, 0);
}

void DLXViewPointTree::ResponseSelectViewPoint()
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    if (!items.isEmpty() && items.first()->type() == ViewPointItem)
        emit onViewPointSelected(itemId(items.first()));
}

// For a viewpoint two signals go out, onViewPointSelected before onViewPointChanged; a folder
// sends only the second. An empty selection is reported as id -1 with NoItem.
void DLXViewPointTree::ResponseSelectedViewPointChange()
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    if (items.isEmpty()) {
        emit onViewPointChanged(GOBJECTID(-1), NoItem);
        return;
    }
    ResponseSelectViewPoint();
    emit onViewPointChanged(itemId(items.first()), items.first()->type());
}

// Column 0 is a real change of an item, and -1 marks the method's own call on the way up, which
// must not push states down again. A folder with children passes its state down, and the
// children's changes then bring the result back up.
void DLXViewPointTree::updateChecks(QTreeWidgetItem *item, int column)
{
    if (column != 0 && column != -1)
        return;
    if (item->childCount() > 0 && item->checkState(0) != Qt::PartiallyChecked && column == 0)
        setChildrenState(item);
    // An empty folder counts as a leaf here. If one of two viewpoints is checked, their folder
    // becomes PartiallyChecked; checking the second makes it Checked, and the call with -1 then
    // compares that folder with its siblings to set the root.
    if (item->childCount() == 0 || column == -1) {
        QTreeWidgetItem *parent = item->parent();
        if (!parent)
            return;
        bool same = true;
        for (int i = 0; i < parent->childCount(); ++i)
            same = same && parent->child(i)->checkState(0) == item->checkState(0);
        {
            // An itemChanged for the parent would arrive with column 0 and start the downward
            // spread; the explicit call below climbs instead.
            const QSignalBlocker blocker(this);
            parent->setCheckState(0, same ? item->checkState(0) : Qt::PartiallyChecked);
        }
        updateChecks(parent, -1);
    }
    viewport()->update();
}

void DLXViewPointTree::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(m_saveAction);
    menu.addAction(m_folderAction);
    // Saving and creating a folder also work on an empty tree, because they build the root
    // themselves.
    if (topLevelItemCount() > 0) {
        menu.addAction(m_deleteAction);
        menu.addAction(m_renameAction);
    }
    menu.exec(event->globalPos());
}

void DLXViewPointTree::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the tree's own items move; drops from elsewhere would add items without records.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
}

void DLXViewPointTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *dragged = currentItem();
    if (event->source() != this || !dragged || dragged->type() != ViewPointItem) {
        event->ignore();
        return;
    }
    // The target is read before the base class moves items about. Dropping on a viewpoint means
    // its folder; the root, a viewpoint directly under it and empty space all give kNoFolder.
    GOBJECTID folderId = DLXViewPointStore::kNoFolder;
    if (QTreeWidgetItem *target = itemAt(event->pos())) {
        if (target->type() == FolderItem)
            folderId = itemId(target);
        else if (target->parent() && target->parent()->type() == FolderItem)
            folderId = itemId(target->parent());
    }
    const GOBJECTID id = itemId(dragged);
    QTreeWidget::dropEvent(event);
    m_store->moveViewPoint(id, folderId);
    // The rebuild places the items by what the tables now hold, wherever the base class put the
    // dragged one.
    reload(false);
}

void DLXViewPointTree::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QVector<int> &roles)
{
    // Any change of item data arrives here, check states included, and a signal blocker on the
    // tree does not stop it because the model sends it. The flag keeps the setText() calls in
    // renameCurrent() from starting another rename.
    if (!m_renaming)
        renameCurrent();
    QTreeWidget::dataChanged(topLeft, bottomRight, roles);
}

// The edited text is already in the item, so this stores it or puts the old name back. It works on
// the current item, not on the one that changed.
void DLXViewPointTree::renameCurrent()
{
    QTreeWidgetItem *item = currentItem();
    if (!item || item == m_root)
        return;
    const QString newName = item->text(0);
    const GOBJECTID id = itemId(item);
    const bool folder = item->type() == FolderItem;
    QString oldName;
    m_renaming = true;
    // An empty name is never stored; the stored one returns without a message.
    if (newName.isEmpty()) {
        item->setText(0, folder ? m_store->groupName(id) : m_store->viewPointName(id));
    } else if (!(folder ? m_store->renameGroup(id, newName, oldName)
                        : m_store->renameViewPoint(id, newName, oldName))) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Information;
        request.title = tr("Info");
        request.text = folder ? tr("This is a repeated Folder name, please rename!")
                              : tr("This is a repeated Viewpoint name, please rename!");
        showMessageBox(request);
        // The refused rename has filled oldName, so the tree shows the stored name again.
        item->setText(0, oldName);
    }
    m_renaming = false;
}
