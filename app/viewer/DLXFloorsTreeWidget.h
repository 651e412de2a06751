// A check tree of the project's buildings with their floors under them. Here it serves the
// axis filter dialog, which binds it to the project, fills it with every floor, checks the
// floors shown and reads the checked ones back; made without a dispatcher it sends nothing.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QList>
#include <QMap>
#include <QTreeWidget>

#include <vector>

class DLXCheckTreeItem;

class DLXFloorsTreeWidget : public QTreeWidget, public DLXCommonUIBase, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXFloorsTreeWidget(QWidget *parent, DLXUIEventDispatcher *dispatcher);

    // Every building row (named by its first model file) with its floors, all unchecked; the
    // checked floor ids stay as they are. Without a project, or without a Building table, the
    // tree is empty.
    void loadAllFloors();
    // Checks exactly the listed floors that have a row and a record, up to an id of -1.
    void checkFloors(const std::vector<quint64> &floorIds);
    void uncheckAll();
    const std::vector<quint64> &checkedFloorIds() const { return m_checkedFloorIds; }
    // The floors whose rows are checked, in ascending id order.
    std::vector<quint64> checkedFloorRows() const;

private:
    void clearRows();

    QList<QTreeWidgetItem *> m_buildingRows;
    QMap<quint64, DLXCheckTreeItem *> m_floorRows;
    std::vector<quint64> m_checkedFloorIds;
};
