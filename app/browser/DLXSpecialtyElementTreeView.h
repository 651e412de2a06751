// A check tree of the element types in what is loaded, grouped by specialty and, where the
// element type catalogue says so, by category. Rebuilt by bus commands (768 floors and
// specialties, 769 element types, 770 segments), checked by 771; every build and click
// announces the checked element types (275, sender kind 3), a click also asks for a refresh.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QSet>
#include <QTreeView>

#include <map>
#include <memory>
#include <vector>

class QMenu;
class QStandardItem;
class QStandardItemModel;

class DLXSpecialtyElementTreeView : public QTreeView,
                                    public DLXCommonUIBase,
                                    public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXSpecialtyElementTreeView(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXSpecialtyElementTreeView() override;

    void buildFromFloorsAndSpecialties(const std::vector<quint64> &floorIds,
                                       const std::vector<quint64> &specialtyIds);
    void buildFromElementTypes(const QSet<qint64> &elementTypeIds);
    // The checked leaves' ids, depth first in row order.
    const std::vector<quint64> &checkedElementTypeIds();
    void applyCheckedElementTypes(const QSet<qint64> &ids);
    void updateParentCheckStates();
    void setChildrenChecked(bool checked, const QModelIndex &index);

    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;

    QStandardItemModel *treeModel() const { return m_model.get(); }

public slots:
    void updateVisibleElement(const QModelIndex &index);
    void expandAllNodes();
    void collapseAllNodes();
    void initElementTypeItem(QStandardItem *item, bool checkable, Qt::CheckState state);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Specialty -> (category node id, or the element type itself) -> element types.
    using SpecialtyGroups = std::map<quint64, std::map<quint64, std::vector<int>>>;
    static void fileElementType(std::map<quint64, std::vector<int>> &group, int elementTypeId);
    void buildRows(const SpecialtyGroups &groups, bool sortCategories);
    QStandardItem *makeRow(const QString &text, const QVariant &id);
    void sendCheckedTypes(std::vector<quint64> ids);
    void clearRows();

    std::unique_ptr<QStandardItemModel> m_model;
    QMenu *m_menu;
    std::vector<quint64> m_checkedElementTypeIds;
    bool m_clearingRows = false;
};
