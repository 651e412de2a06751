// A check-box filter tree: groups and leaves carrying 64-bit ids. A click pushes a row's state
// into its subtree and sums every group up; after each click the 3D view is asked to refresh
// (bus id 266), after each reload the tree sends its own command with the checked leaves' ids.
// Subclasses fill the rows in the load hooks (bus ids 768 and 772).
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QTreeView>

#include <vector>

class QMenu;
class QStandardItem;
class QStandardItemModel;

class DLXCustomFilterTree : public QTreeView, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    // The role of a row's record id (-1: no record).
    static constexpr int kIdRole = Qt::UserRole + 1;

    DLXCustomFilterTree(QWidget *parent, DLXUIEventDispatcher *dispatcher, int commandId,
                        bool withEnableRow);
    ~DLXCustomFilterTree() override;

    void setSingleCheck(bool on) { m_singleCheck = on; }
    void setCheckingEnabled(bool on) { m_checkingEnabled = on; }
    // Bus ids 768 and 772; short or missing parameters are ignored.
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;

    // The checked leaves' ids, depth first; rows without a record are left out.
    const std::vector<quint64> &checkedIds();
    void checkByIds(const std::vector<quint64> &ids);
    bool isItemChecked(const QModelIndex &index) const;
    void collapseSubtree(QStandardItem *item);
    QStandardItemModel *standardModel() const { return m_model; }
    QStandardItem *enableItem() const { return m_enableItem; }

public slots:
    void ClearAllNodeSelectState();
    void SetAllNodeSelectState();
    void expandAllNodes();
    void collapseAllNodes();
    void slotItemClicked(const QModelIndex &index);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

    virtual void loadFromParameters(std::vector<quint64> *params);
    virtual void loadFromIds(quint64 first, quint64 second);
    virtual void beforeReload();
    virtual void beforeNotify();

    // Not editable, id -1 (no record); checkable with the state while checking is on.
    void setupItem(QStandardItem *item, bool checkable, Qt::CheckState state) const;
    bool isSingleCheck() const { return m_singleCheck; }

private:
    void removeRows();
    void reloadFromIds(quint64 first, quint64 second);
    void reloadFromParameters(std::vector<quint64> *params);
    void sendFilter(int senderKind, bool honourEnableRow);
    void sendRefresh();
    void onItemClicked(const QModelIndex &index);
    void setSubtreeState(QStandardItem *item, Qt::CheckState state);
    void propagateToChildren(bool checked, QStandardItem *item);
    void recomputeAllCheckStates();
    void recomputeCheckState(QStandardItem *item);
    int firstDataRow() const { return m_enableItem ? 1 : 0; }

    QStandardItemModel *m_model;
    QMenu *m_menu;
    int m_commandId;
    bool m_singleCheck = false;
    QStandardItem *m_enableItem = nullptr;
    bool m_checkingEnabled = true;
    std::vector<quint64> m_checkedIds;
};
