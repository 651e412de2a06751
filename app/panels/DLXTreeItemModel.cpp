/*
 * Holds a tree of items under a hidden root, shows it to views as a one-column model and keeps the
 * check states of parents and children in step. An index carries a pointer to the parent item, and
 * its row picks the child, so itemFromIndex, indexFromItem, index and parent must keep to that
 * scheme together. setCheckState pushes a state down to the descendants and then sums the
 * ancestors up, while checkItemsByKeys writes a whole subtree first and announces it afterwards.
 * Adding, moving and removing items sends no row signals, so a change to a tree that a view shows
 * must be announced around those calls.
 */
#include "DLXTreeItemModel.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

using TreeItem = DLXTreeItemModel::TreeItem;

// Display and edit text share one stored value; reading and writing both go through here, so they
// cannot drift apart.
int storedRole(int role)
{
    return role == Qt::EditRole ? Qt::DisplayRole : role;
}

// The summary of a parent's children: which of the three states occur among the children that
// hold one.
struct ChildStates
{
    bool unchecked = false;
    bool partly = false;
    bool checked = false;
    bool any() const { return unchecked || partly || checked; }
};

void noteState(ChildStates &states, int state)
{
    if (state == Qt::Unchecked)
        states.unchecked = true;
    else if (state == Qt::PartiallyChecked)
        states.partly = true;
    else if (state == Qt::Checked)
        states.checked = true;
}

// The parent's new state, or -1 when it keeps its own.
int summedState(const ChildStates &states)
{
    // One partly checked child is enough to make the parent partly checked. Checked, Checked and
    // Unchecked also give PartiallyChecked, two Checked give Checked, and no states at all give
    // -1.
    if (states.partly)
        return Qt::PartiallyChecked;
    if (!states.unchecked)
        return states.checked ? Qt::Checked : -1;
    return states.checked ? Qt::PartiallyChecked : Qt::Unchecked;
}

ChildStates storedChildStates(const TreeItem *item)
{
    ChildStates states;
    for (int row = 0; row < item->childCount(); ++row) {
        // An invalid value means that the child has no state. Converted to a number it would be 0,
        // the same as Unchecked, so validity is tested first.
        const QVariant value = item->child(row)->data(Qt::CheckStateRole);
        if (value.isValid())
            noteState(states, value.toInt());
    }
    return states;
}

} // namespace

DLXTreeItemModel::TreeItem::TreeItem(int level, quint64 key, DLXTreeItemModel *model)
    : m_level(level)
    , m_key(key)
    , m_model(model)
{}

// An item owns its children, so deleting it deletes the whole subtree. It does not take itself out
// of its parent's list; detach it first, as removeChild does.
DLXTreeItemModel::TreeItem::~TreeItem()
{
    for (TreeItem *child : m_children)
        delete child;
}

TreeItem *DLXTreeItemModel::TreeItem::child(int row) const
{
    return row >= 0 && row < childCount() ? m_children[size_t(row)] : nullptr;
}

// The stored row is meaningful only under a parent; the root and detached items answer -1.
int DLXTreeItemModel::TreeItem::row() const
{
    return m_parent ? m_row : -1;
}

// Uses the stored row instead of a search, which relies on detachChild and appendChild keeping the
// rows numbered.
int DLXTreeItemModel::TreeItem::indexOfChild(const TreeItem *child) const
{
    return child && child->m_parent == this ? child->m_row : -1;
}

// Searches the direct children only and gives the first match, or -1.
int DLXTreeItemModel::TreeItem::indexOfChildKey(quint64 key) const
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [key](const TreeItem *child) { return child->m_key == key; });
    return found == m_children.end() ? -1 : int(found - m_children.begin());
}

QVariant DLXTreeItemModel::TreeItem::data(int role) const
{
    const int stored = storedRole(role);
    for (const auto &pair : m_roles) {
        if (pair.first == stored)
            return pair.second;
    }
    return QVariant();
}

void DLXTreeItemModel::TreeItem::setData(const QVariant &value, int role)
{
    if (storeData(value, role))
        update();
}

// Writes without telling the views and returns whether they need to be told, so bulk changes can
// announce many items at once. An invalid value erases a stored role.
bool DLXTreeItemModel::TreeItem::storeData(const QVariant &value, int role)
{
    const int stored = storedRole(role);
    const auto found = std::find_if(m_roles.begin(), m_roles.end(),
                                    [stored](const auto &pair) { return pair.first == stored; });
    if (found == m_roles.end()) {
        m_roles.append(qMakePair(stored, value));
    } else if (value.isValid()) {
        // The types are compared too, because QVariant may convert before comparing and a change
        // of type alone would then be lost.
        if (found->second.userType() == value.userType() && found->second == value)
            return false;
        found->second = value;
    } else {
        m_roles.erase(found);
    }
    return true;
}

int DLXTreeItemModel::TreeItem::checkState() const
{
    return data(Qt::CheckStateRole).toInt();
}

// A first state is stored so that the item counts in its parent's sum, which passes over children
// without one. Switching the box off keeps the stored state, and switching it on again brings that
// state back.
void DLXTreeItemModel::TreeItem::setCheckable(bool on)
{
    if (on && !isCheckable() && !data(Qt::CheckStateRole).isValid())
        setData(int(Qt::Unchecked), Qt::CheckStateRole);
    m_flags.setFlag(Qt::ItemIsUserCheckable, on);
}

// Does nothing for an item that is not checkable or has no model yet. The push must come before
// the sum, because the ancestors are computed from the stored states of their children. With two
// Unchecked children, checking one makes the parent PartiallyChecked and checking the other makes
// it Checked. The item is still used after the first signal, so a slot must not delete it.
void DLXTreeItemModel::TreeItem::setCheckState(int state)
{
    if (!isCheckable() || !m_model)
        return;
    emit m_model->signalBeforeCheckStateChanged(this, checkState());
    m_model->pushCheckStateDown(this, state);
    m_model->sumCheckStatesUp(m_parent);
    emit m_model->signalCheckStateChanged(this, state);
}

// The new item belongs to this one and takes its level and model from it. Duplicate keys are not
// checked, and no notification is sent.
TreeItem *DLXTreeItemModel::TreeItem::addChild(quint64 key, const QVariant &value, int role)
{
    auto *item = new TreeItem(m_level + 1, key);
    item->m_roles.append(qMakePair(storedRole(role), value));
    item->m_parent = this;
    item->m_model = m_model;
    item->m_row = childCount();
    m_children.push_back(item);
    return item;
}

// Takes ownership and moves the item if it already has a parent. When it returns early for null or
// for a refused item, nothing has changed and ownership stays where it was.
void DLXTreeItemModel::TreeItem::appendChild(TreeItem *item)
{
    if (!item)
        return;
    // The walk up also refuses any ancestor of this item, since that would close a loop which the
    // searches and the destructor could not end.
    for (const TreeItem *ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == item)
            return; // a node cannot hold itself
    }
    if (item->m_parent)
        item->m_parent->detachChild(item->m_row);
    item->adoptInto(this);
    // The row is taken after detaching, since a move within the same parent has already shortened
    // the list. Moving row 0 of three to the end renumbers the others to 0 and 1 and gives the
    // item 2.
    item->m_row = childCount();
    m_children.push_back(item);
}

// A subtree built apart (levels from 0, no model) takes the levels and model of its new place.
void DLXTreeItemModel::TreeItem::adoptInto(TreeItem *parent)
{
    m_parent = parent;
    // Breadth first, so a parent's level is set before its children read it. A subtree with levels
    // 0 and 1 placed under an item of level 2 gets levels 3 and 4.
    std::deque<TreeItem *> queue{this};
    while (!queue.empty()) {
        TreeItem *item = queue.front();
        queue.pop_front();
        item->m_level = item->m_parent->m_level + 1;
        item->m_model = parent->m_model;
        queue.insert(queue.end(), item->m_children.begin(), item->m_children.end());
    }
}

// A row out of range is harmless: detachChild gives null and deleting null does nothing.
void DLXTreeItemModel::TreeItem::removeChild(int row)
{
    delete detachChild(row);
}

// The caller owns the returned item. Its level and model stay as they were until it is appended
// again.
TreeItem *DLXTreeItemModel::TreeItem::detachChild(int row)
{
    TreeItem *item = child(row);
    if (!item)
        return nullptr;
    m_children.erase(m_children.begin() + row);
    // Later siblings move up by one, and model indexes are built from these stored rows.
    for (size_t later = size_t(row); later < m_children.size(); ++later)
        m_children[later]->m_row = int(later);
    item->m_parent = nullptr;
    return item;
}

// Items built apart from a model change silently.
void DLXTreeItemModel::TreeItem::update()
{
    if (m_model)
        m_model->itemChanged(this);
}

DLXTreeItemModel::DLXTreeItemModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(0, 0, this)
{
    // Queued connections and signal spies carry the item pointers.
    qRegisterMetaType<DLXTreeItemModel::TreeItem *>();
}

DLXTreeItemModel::~DLXTreeItemModel() = default;

// An invalid index stands for the hidden root, as Qt's model interface expects. An index of
// another model gives null, and so does a row that no longer exists.
TreeItem *DLXTreeItemModel::itemFromIndex(const QModelIndex &index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return const_cast<TreeItem *>(&m_root);
    if (index.model() != this || !index.internalPointer())
        return nullptr;
    return static_cast<TreeItem *>(index.internalPointer())->child(index.row());
}

// The root and detached items have no parent and give an invalid index.
QModelIndex DLXTreeItemModel::indexFromItem(const TreeItem *item) const
{
    if (!item || !item->m_parent)
        return QModelIndex();
    return createIndex(item->row(), 0, item->m_parent);
}

void DLXTreeItemModel::itemChanged(TreeItem *item)
{
    const QModelIndex index = indexFromItem(item);
    // An empty role list tells views that any role may have changed.
    emit dataChanged(index, index, {});
}

// Breadth first, so of several items with the same key the one nearest to the start wins. The
// start itself is not tested.
TreeItem *DLXTreeItemModel::findItem(quint64 key, TreeItem *start) const
{
    if (!start)
        return nullptr;
    std::deque<TreeItem *> queue(start->m_children.begin(), start->m_children.end());
    while (!queue.empty()) {
        TreeItem *item = queue.front();
        queue.pop_front();
        if (item->m_key == key)
            return item;
        queue.insert(queue.end(), item->m_children.begin(), item->m_children.end());
    }
    return nullptr;
}

// Changes the first match only. A check state written this way stays on that item, unlike one
// written through the index version of setData, which also updates descendants and ancestors.
bool DLXTreeItemModel::setDataByKey(const QVariant &value, int role, quint64 key, TreeItem *start)
{
    TreeItem *item = findItem(key, start);
    if (!item)
        return false;
    item->setData(value, role);
    return true;
}

QVector<TreeItem *> DLXTreeItemModel::itemsAtLevel(int level, TreeItem *start) const
{
    return collectAtLevel(level, std::nullopt, start);
}

QVector<TreeItem *> DLXTreeItemModel::itemsAtLevelWithCheckState(int level, int state,
                                                                 TreeItem *start) const
{
    return collectAtLevel(level, state, start);
}

// Without a state, items of the level are taken whether or not they hold one. The start is not
// included, and the result runs from top to bottom as the rows do.
QVector<TreeItem *> DLXTreeItemModel::collectAtLevel(int level, std::optional<int> state,
                                                     TreeItem *start) const
{
    QVector<TreeItem *> found;
    if (!start)
        return found;
    std::deque<TreeItem *> queue(start->m_children.begin(), start->m_children.end());
    while (!queue.empty()) {
        TreeItem *item = queue.front();
        queue.pop_front();
        // Levels grow by one per generation, so nothing below the wanted level needs a visit.
        if (item->m_level < level) {
            queue.insert(queue.end(), item->m_children.begin(), item->m_children.end());
        } else if (item->m_level == level) {
            const QVariant value = item->data(Qt::CheckStateRole);
            if (!state || (value.isValid() && value.toInt() == *state))
                found.append(item);
        }
    }
    return found;
}

QVector<quint64> DLXTreeItemModel::keysAtLevelWithCheckState(int level, int state,
                                                             TreeItem *start) const
{
    QVector<quint64> keys;
    for (const TreeItem *item : itemsAtLevelWithCheckState(level, state, start))
        keys.append(item->m_key);
    return keys;
}

// The item itself is not considered, even when it is at that level.
TreeItem *DLXTreeItemModel::ancestorAtLevel(int level, TreeItem *item) const
{
    for (TreeItem *ancestor = item ? item->m_parent : nullptr; ancestor;
         ancestor = ancestor->m_parent) {
        if (ancestor->m_level == level)
            return ancestor;
    }
    return nullptr;
}

// Works in four steps: write each state from the keys, sum the parents from the bottom up,
// announce the subtree, then update the ancestors of the start. A parent's own key does not check
// its children: with children 11 and 12 under 1, the key 1 alone leaves 1 Unchecked, and the key
// 11 alone makes it PartiallyChecked. The two check state signals are not emitted.
void DLXTreeItemModel::checkItemsByKeys(const QVector<quint64> &keys, TreeItem *start)
{
    if (!start)
        return;
    const QSet<quint64> checkedKeys(keys.begin(), keys.end());
    // Rows of levels without check boxes (an element type's EDOs) get no state and do not
    // decide their parent's: the keys name checkable rows only.
    std::vector<TreeItem *> stack{start};
    while (!stack.empty()) {
        TreeItem *item = stack.back();
        stack.pop_back();
        // Skips the whole subtree below such a row, not only the row.
        if (!isCheckableLevel(item->m_level))
            continue;
        item->storeData(int(checkedKeys.contains(item->m_key) ? Qt::Checked : Qt::Unchecked),
                        Qt::CheckStateRole);
        stack.insert(stack.end(), item->m_children.begin(), item->m_children.end());
    }

    // Each child is summed before its parent, so one pass settles the subtree. The recursion goes
    // as deep as the tree.
    const std::function<int(TreeItem *)> sumUp = [this, &sumUp](TreeItem *item) {
        ChildStates states;
        bool checkableChildren = false;
        for (TreeItem *child : item->m_children) {
            if (!isCheckableLevel(child->m_level))
                continue;
            checkableChildren = true;
            noteState(states, sumUp(child));
        }
        // Without checkable children the state written from the keys stands.
        if (!checkableChildren)
            return item->checkState();
        const int state = summedState(states);
        if (state != -1)
            item->storeData(state, Qt::CheckStateRole);
        return item->checkState();
    };
    sumUp(start);
    announceSubtree(start);
    // The ancestors lie outside the announced subtree; each one that changes announces itself.
    sumCheckStatesUp(start->m_parent);
}

// One notification per row of children: views answer a single-item change with a search of
// their rows, which a push through 100,000 items cannot afford.
void DLXTreeItemModel::announceChildren(TreeItem *parent)
{
    // Without this test an empty parent would yield a last row of -1.
    if (!parent->m_children.empty())
        emit dataChanged(createIndex(0, 0, parent),
                         createIndex(parent->childCount() - 1, 0, parent), {});
}

void DLXTreeItemModel::announceSubtree(TreeItem *start)
{
    itemChanged(start);
    std::deque<TreeItem *> parents{start};
    while (!parents.empty()) {
        TreeItem *parent = parents.front();
        parents.pop_front();
        announceChildren(parent);
        for (TreeItem *child : parent->m_children) {
            // Childless items have no row of children to announce, so they are not queued.
            if (!child->m_children.empty())
                parents.push_back(child);
        }
    }
}

// An override that returns false for a level keeps the push, the sum and checkItemsByKeys from
// giving its rows a state.
bool DLXTreeItemModel::isCheckableLevel(int) const
{
    return true;
}

// An override that returns true for a level gives its rows a pushed state but keeps the push from
// going below them.
bool DLXTreeItemModel::isCheckLeafLevel(int) const
{
    return false;
}

// Breadth first; the item is announced alone, its descendants one row of children at a time.
void DLXTreeItemModel::pushCheckStateDown(TreeItem *item, int state)
{
    if (!isCheckableLevel(item->m_level))
        return;
    item->setData(state, Qt::CheckStateRole);
    if (isCheckLeafLevel(item->m_level))
        return;
    std::deque<TreeItem *> parents{item};
    while (!parents.empty()) {
        TreeItem *parent = parents.front();
        parents.pop_front();
        bool changed = false;
        for (TreeItem *child : parent->m_children) {
            if (!isCheckableLevel(child->m_level))
                continue;
            // Each child must be stored even after one has changed, so do not turn this into a
            // short-circuiting test.
            changed |= child->storeData(state, Qt::CheckStateRole);
            if (!isCheckLeafLevel(child->m_level) && !child->m_children.empty())
                parents.push_back(child);
        }
        // A row without changes is not announced, but its children were queued all the same, since
        // rows further down may still differ.
        if (changed)
            announceChildren(parent);
    }
}

// Goes from the bottom up, because each ancestor reads the states just stored below it. The walk
// ends at the first level without check boxes, and an ancestor whose state stays the same sends no
// notification.
void DLXTreeItemModel::sumCheckStatesUp(TreeItem *from)
{
    for (TreeItem *ancestor = from; ancestor; ancestor = ancestor->m_parent) {
        if (!isCheckableLevel(ancestor->m_level))
            return;
        if (ancestor->m_children.empty())
            continue;
        const int state = summedState(storedChildStates(ancestor));
        if (state != -1)
            ancestor->setData(state, Qt::CheckStateRole);
    }
}

QModelIndex DLXTreeItemModel::index(int row, int column, const QModelIndex &parent) const
{
    const TreeItem *parentItem = itemFromIndex(parent);
    if (!parentItem || row < 0 || column < 0 || row >= parentItem->childCount())
        return QModelIndex();
    // The index holds the parent item, not the child, so parent() can answer without a search.
    return createIndex(row, column, const_cast<TreeItem *>(parentItem));
}

QModelIndex DLXTreeItemModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    // The pointer is already the parent item; for a top row it is the root, which gives an invalid
    // index.
    return indexFromItem(static_cast<TreeItem *>(index.internalPointer()));
}

int DLXTreeItemModel::rowCount(const QModelIndex &parent) const
{
    const TreeItem *item = itemFromIndex(parent);
    return item ? item->childCount() : 0;
}

int DLXTreeItemModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool DLXTreeItemModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant DLXTreeItemModel::data(const QModelIndex &index, int role) const
{
    const TreeItem *item = itemFromIndex(index);
    return item ? item->data(role) : QVariant();
}

bool DLXTreeItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index would resolve to the root, so it is refused before the lookup.
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    TreeItem *item = itemFromIndex(index);
    if (!item)
        return false;
    // A check state set by a view must go through setCheckState, or descendants and ancestors
    // would keep their old states.
    if (role == Qt::CheckStateRole)
        item->setCheckState(value.toInt());
    else
        item->setData(value, role);
    return true;
}

// An index of another model answers with the root's flags, as an invalid one does.
Qt::ItemFlags DLXTreeItemModel::flags(const QModelIndex &index) const
{
    if (index.model() && index.model() != this)
        return m_root.flags();
    const TreeItem *item = itemFromIndex(index);
    return item ? item->flags() : Qt::ItemFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}
