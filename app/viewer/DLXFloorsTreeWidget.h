// A check tree of the project's buildings with their floors under them. Hosts without a
// dispatcher (the axis filter dialog, the floor and specialty loader) fill it, check floors and
// read the checked ones back; with a dispatcher it obeys the bus commands that reload, check
// and rename its rows and announces the checked floors (258, 266, 274, sender kind 2).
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

    // Every building row (named by its first model file, or by its own name when no model file
    // refers to it) with its floors, all unchecked; the checked floor ids stay as they are.
    // Without a project, or without a Building table, the tree is empty.
    void loadAllFloors();
    // Exactly the listed floors under their buildings (in Building-table order), all checked;
    // announces them with 274.
    void loadFloors(const std::vector<quint64> &floorIds);
    // The building's row, made from its record when missing; null without a record.
    QTreeWidgetItem *buildingItem(quint64 buildingId);
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;
    // Checks exactly the listed floors that have a row and a record, up to an id of -1.
    void checkFloors(const std::vector<quint64> &floorIds);
    void uncheckAll();
    const std::vector<quint64> &checkedFloorIds() const { return m_checkedFloorIds; }
    // The floors whose rows are checked, in ascending id order.
    std::vector<quint64> checkedFloorRows() const;

signals:
    void sigSelectionChanged();

public slots:
    void DoItemClicked(QTreeWidgetItem *item, int column);
    void SlotRefreshFloorVisible();

private:
    void clearRows();
    // Building rows in Building-table order, each with its listed floors in the given order.
    void addFloorRows(const std::vector<quint64> &floorIds);
    QString buildingName(quint64 buildingId) const;
    void sendFloors(int commandId, bool withFloors);

    QList<QTreeWidgetItem *> m_buildingRows;
    QMap<quint64, DLXCheckTreeItem *> m_floorRows;
    std::vector<quint64> m_checkedFloorIds;
    bool m_clearingRows = false;
};
