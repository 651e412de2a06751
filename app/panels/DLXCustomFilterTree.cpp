/*
 * Rebuilds the rows on a bus command, keeps the check boxes of parents and children in step, and
 * reports the outcome. A reload removes the data rows, runs a load hook, checks the new rows and
 * then sends the leaf ids, while a click changes boxes and asks only for a refresh. The optional
 * Enable row shares the model at row 0, so code meant for data rows alone starts at firstDataRow.
 * Most check handling does nothing while m_checkingEnabled is off.
 */
#include "DLXCustomFilterTree.h"

#include "DLXItemCheckStates.h"
#include "DLXPanelBusIds.h"

#include <QCursor>
#include <QMenu>
#include <QStandardItemModel>

#include <algorithm>
#include <functional>

namespace {

// All 64 bits set, which is what the -1 stored by setupItem reads back as through toULongLong.
constexpr quint64 kNoRecord = ~quint64(0);

quint64 filterIdOf(const QStandardItem *item)
{
    return item->data(DLXCustomFilterTree::kIdRole).toULongLong();
}

// Every leaf below the item, depth first with children in order.
void forEachLeaf(QStandardItem *item, const std::function<void(QStandardItem *)> &visit)
{
    // An item without children is its own leaf, so an empty group is visited too.
    if (!item->hasChildren()) {
        visit(item);
        return;
    }
    for (int row = 0; row < item->rowCount(); ++row)
        forEachLeaf(item->child(row), visit);
}

} // namespace

DLXCustomFilterTree::DLXCustomFilterTree(QWidget *parent, DLXUIEventDispatcher *dispatcher,
                                         int commandId, bool withEnableRow)
    : QTreeView(parent)
    , DLXCommonUIBase(dispatcher)
    , m_model(new QStandardItemModel(this))
    , m_menu(new QMenu(this))
    , m_commandId(commandId)
{
    setProperty("_q_no_animation", true);
    setModel(m_model);
    // Added before any data, so this row keeps index 0 and firstDataRow returns 1. It starts
    // unchecked, so reloads by ids send an empty list until it is ticked.
    if (withEnableRow) {
        m_enableItem = new QStandardItem(tr("Enable"));
        m_enableItem->setCheckable(true);
        m_enableItem->setCheckState(Qt::Unchecked);
        m_model->appendRow(m_enableItem);
    }
    setHeaderHidden(true);
    connect(this, &QTreeView::clicked, this, &DLXCustomFilterTree::slotItemClicked);
    connect(m_menu->addAction(tr("expandAllNodes")), &QAction::triggered, this,
            &DLXCustomFilterTree::expandAllNodes);
    connect(m_menu->addAction(tr("collapseAllNodes")), &QAction::triggered, this,
            &DLXCustomFilterTree::collapseAllNodes);
}

DLXCustomFilterTree::~DLXCustomFilterTree() = default;

void DLXCustomFilterTree::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (!params)
        return;
    // The boxes must be set before sendFilter reads them. Only this branch lets an unticked Enable
    // row empty the list; the other one passes false.
    if (commandId == panelbus::ReloadFilterFromIds && params->size() >= 2) {
        reloadFromIds(params->at(0), params->at(1));
        SetAllNodeSelectState();
        sendFilter(3, true);
    } else if (commandId == panelbus::ReloadFilterFromParameters) {
        reloadFromParameters(params);
        SetAllNodeSelectState();
        sendFilter(4, false);
    }
}

void DLXCustomFilterTree::reset()
{
    m_checkedIds.clear();
    removeRows();
}

void DLXCustomFilterTree::removeRows()
{
    const int first = firstDataRow();
    // With an Enable row and 5 rows in all, first is 1 and 4 rows go, leaving the Enable row and
    // its state.
    if (m_model->rowCount() > first)
        m_model->removeRows(first, m_model->rowCount() - first);
}

void DLXCustomFilterTree::reloadFromIds(quint64 first, quint64 second)
{
    // The hook runs while the old rows still exist. Pointers to data items kept from before dangle
    // once removeRows has deleted them.
    beforeReload();
    removeRows();
    loadFromIds(first, second);
    expandAll();
    for (int row = 0; row < m_model->rowCount(); ++row)
        recomputeCheckState(m_model->item(row));
}

void DLXCustomFilterTree::reloadFromParameters(std::vector<quint64> *params)
{
    beforeReload();
    removeRows();
    loadFromParameters(params);
    expandAll();
    for (int row = 0; row < m_model->rowCount(); ++row)
        recomputeCheckState(m_model->item(row));
}

void DLXCustomFilterTree::sendFilter(int senderKind, bool honourEnableRow)
{
    // An unticked Enable row turns the payload into an empty list, yet the command still goes out.
    const bool disabled = honourEnableRow && m_enableItem
                          && m_enableItem->checkState() != Qt::Checked;
    sendUICommand(m_commandId, disabled ? std::vector<quint64>() : checkedIds(), senderKind);
}

void DLXCustomFilterTree::sendRefresh()
{
    if (!dispatcher())
        return;
    beforeNotify();
    sendUICommand(panelbus::RefreshView);
}

void DLXCustomFilterTree::slotItemClicked(const QModelIndex &index)
{
    if (m_enableItem && m_model->itemFromIndex(index) == m_enableItem) {
        sendRefresh();
        return;
    }
    onItemClicked(index);
}

void DLXCustomFilterTree::onItemClicked(const QModelIndex &index)
{
    if (!m_checkingEnabled)
        return;
    QStandardItem *item = m_model->itemFromIndex(index);
    // In single-check mode everything is unchecked first, the clicked item included, so its own
    // Checked state has to be restored before it is pushed down.
    if (m_singleCheck && item && item->checkState() == Qt::Checked) {
        for (int row = 0; row < m_model->rowCount(); ++row)
            setSubtreeState(m_model->item(row), Qt::Unchecked);
        item->setCheckState(Qt::Checked);
    }
    // Qt emits clicked after the box has toggled, so this is the new state. PartiallyChecked
    // counts as not checked.
    const bool checked = item && item->isCheckable() && item->checkState() == Qt::Checked;
    // Down before up: the parents are computed from children that already hold the new state.
    propagateToChildren(checked, item);
    recomputeAllCheckStates();
    sendRefresh();
}

void DLXCustomFilterTree::propagateToChildren(bool checked, QStandardItem *item)
{
    if (m_checkingEnabled)
        itemcheck::pushIntoChildren(item, checked);
}

void DLXCustomFilterTree::setSubtreeState(QStandardItem *item, Qt::CheckState state)
{
    itemcheck::setSubtreeState(item, state);
}

void DLXCustomFilterTree::recomputeAllCheckStates()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        recomputeCheckState(m_model->item(row));
}

void DLXCustomFilterTree::recomputeCheckState(QStandardItem *item)
{
    if (m_checkingEnabled)
        itemcheck::recomputeFromChildren(item);
}

void DLXCustomFilterTree::SetAllNodeSelectState()
{
    if (!m_checkingEnabled)
        return;
    for (int row = firstDataRow(); row < m_model->rowCount(); ++row)
        setSubtreeState(m_model->item(row), Qt::Checked);
}

void DLXCustomFilterTree::ClearAllNodeSelectState()
{
    if (!m_checkingEnabled)
        return;
    for (int row = firstDataRow(); row < m_model->rowCount(); ++row)
        setSubtreeState(m_model->item(row), Qt::Unchecked);
}

void DLXCustomFilterTree::expandAllNodes()
{
    expandAll();
}

void DLXCustomFilterTree::collapseAllNodes()
{
    collapseAll();
}

const std::vector<quint64> &DLXCustomFilterTree::checkedIds()
{
    // The list is a member refilled here, so a reference from an earlier call shows the new
    // content.
    m_checkedIds.clear();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        forEachLeaf(m_model->item(row), [this](QStandardItem *leaf) {
            const quint64 id = filterIdOf(leaf);
            if (leaf->checkState() == Qt::Checked && id != kNoRecord)
                m_checkedIds.push_back(id);
        });
    }
    return m_checkedIds;
}

void DLXCustomFilterTree::checkByIds(const std::vector<quint64> &ids)
{
    // Only leaves are set directly and groups follow from them. With ids {4, 9}, leaves 4, 7 and 9
    // become checked, unchecked and checked; an empty list unchecks every leaf.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        forEachLeaf(m_model->item(row), [&ids](QStandardItem *leaf) {
            const bool listed = std::find(ids.begin(), ids.end(), filterIdOf(leaf)) != ids.end();
            leaf->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
        });
    }
    recomputeAllCheckStates();
}

bool DLXCustomFilterTree::isItemChecked(const QModelIndex &index) const
{
    const QStandardItem *item = m_model->itemFromIndex(index);
    return item && item->isCheckable() && item->checkState() == Qt::Checked;
}

void DLXCustomFilterTree::collapseSubtree(QStandardItem *item)
{
    if (!item)
        return;
    // Qt remembers the expansion of each node, so closing only the top would show the descendants
    // open again at its next expansion.
    collapse(item->index());
    for (int row = 0; row < item->rowCount(); ++row)
        collapseSubtree(item->child(row));
}

void DLXCustomFilterTree::contextMenuEvent(QContextMenuEvent *)
{
    m_menu->exec(QCursor::pos());
}

void DLXCustomFilterTree::loadFromParameters(std::vector<quint64> *) {}
void DLXCustomFilterTree::loadFromIds(quint64, quint64) {}
void DLXCustomFilterTree::beforeReload() {}
void DLXCustomFilterTree::beforeNotify() {}

void DLXCustomFilterTree::setupItem(QStandardItem *item, bool checkable, Qt::CheckState state) const
{
    item->setEditable(false);
    // A row that stands for a record needs its id set after this call, or checkedIds leaves it
    // out.
    item->setData(-1, DLXCustomFilterTree::kIdRole);
    if (m_checkingEnabled) {
        item->setCheckable(checkable);
        item->setCheckState(state);
    }
}
