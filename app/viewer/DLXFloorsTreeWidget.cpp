/*
 * Shows buildings with their floors as a checkable tree and tells the rest of the program which
 * floors are checked. Commands from the dispatcher, or direct calls, fill the tree and set the
 * checks; clicks collect the checked floors and send them on. m_buildingRows and m_floorRows point
 * to rows owned by the tree, so they are emptied whenever the tree is cleared. m_checkedFloorIds
 * holds the floors that are sent, and it is rebuilt on each click and by checkFloors.
 */
#include "DLXFloorsTreeWidget.h"

#include "DLXCheckTreeItem.h"
#include "DLXProject.h"
#include "DLXUIEventDispatcher.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QHash>

namespace {

// checkFloors stops at this id and ignores whatever follows it in the list.
constexpr quint64 kEndOfFloorList = quint64(-1);
constexpr int kFloorsTreeSender = 2;

} // namespace

DLXFloorsTreeWidget::DLXFloorsTreeWidget(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QTreeWidget(parent)
    , DLXCommonUIBase(dispatcher)
{
    setProperty("_q_no_animation", true);
    setColumnCount(1);
    setHeaderHidden(true);
    setDragEnabled(false);
    setStyleSheet(QStringLiteral("QTreeWidget::item{ padding:1.3px;}"));
    connect(this, &QTreeWidget::itemClicked, this, &DLXFloorsTreeWidget::DoItemClicked);
    // Without a dispatcher the widget registers for no commands. The ids are those that
    // handleCommand switches on, so a new case there needs its id here too.
    if (dispatcher) {
        for (const int id : {512, 513, 1537, 1536, 516, 515, 514})
            dispatcher->registerEvent(id, this);
    }
}

// One override serves two bases: the view's model calls it on every reset of its rows (which
// must not lose the checked floors), the module when the project changes.
void DLXFloorsTreeWidget::reset()
{
    QTreeWidget::reset();
    // clear() resets the model, which calls this method again from inside clearRows. Without the
    // flag that would recurse and also drop the checked floors.
    if (m_clearingRows)
        return;
    clearRows();
    m_checkedFloorIds.clear();
}

// withFloors false sends an empty list rather than nothing at all, so listeners still receive the
// command.
void DLXFloorsTreeWidget::sendFloors(int commandId, bool withFloors)
{
    sendUICommand(commandId, withFloors ? m_checkedFloorIds : std::vector<quint64>(),
                  kFloorsTreeSender);
}

// A click on the box has toggled it; the row passes its state down and up, and the floors
// checked under buildings that are not unchecked are announced. A partly checked building
// clicked on its name stays as it is.
void DLXFloorsTreeWidget::DoItemClicked(QTreeWidgetItem *item, int column)
{
    // Runs before the floors are collected, since a click on a building changes the state of its
    // floors.
    if (auto *row = dynamic_cast<DLXCheckTreeItem *>(item))
        row->setItemCheckState(item->checkState(column));
    m_checkedFloorIds.clear();
    for (QTreeWidgetItem *building : qAsConst(m_buildingRows)) {
        // A partly checked building passes this test, so its checked floors are still found. With
        // floor 1 checked and floor 2 not, the list becomes {1}.
        if (building->checkState(column) == Qt::Unchecked)
            continue;
        for (int i = 0; i < building->childCount(); ++i) {
            QTreeWidgetItem *floor = building->child(i);
            // Finds the id by searching the rows for this pointer. 0 stands for a row that isn't
            // listed, so a floor with id 0 is never announced.
            const quint64 id = m_floorRows.key(static_cast<DLXCheckTreeItem *>(floor), 0);
            if (id != 0 && floor->checkState(column) == Qt::Checked)
                m_checkedFloorIds.push_back(id);
        }
    }
    SlotRefreshFloorVisible();
    emit sigSelectionChanged();
}

// Sends the floors last collected under 258, then 266 with an empty list. It doesn't read the rows
// again.
void DLXFloorsTreeWidget::SlotRefreshFloorVisible()
{
    sendFloors(258, true);
    sendFloors(266, false);
}

// Needs a project: callers check for one first. An unknown building gives an empty name.
QString DLXFloorsTreeWidget::buildingName(quint64 buildingId) const
{
    const TVQTable buildings = project()->table(QStringLiteral("Building"));
    const TVQRecord building =
        buildings.isEmpty() ? TVQRecord() : buildings.recordByUniqueId(buildingId);
    return building.isEmpty() ? QString() : building.asString(QStringLiteral("Name"));
}

// Returns the building's row, making it at the end of the tree when there is none yet. Null means
// that there is no project or that the Building table lacks the id, and no row is made then.
QTreeWidgetItem *DLXFloorsTreeWidget::buildingItem(quint64 buildingId)
{
    for (QTreeWidgetItem *row : qAsConst(m_buildingRows)) {
        if (row->data(0, Qt::UserRole).toULongLong() == buildingId)
            return row;
    }
    const TVQTable buildings =
        project() ? project()->table(QStringLiteral("Building")) : TVQTable();
    if (buildings.isEmpty() || buildings.recordByUniqueId(buildingId).isEmpty())
        return nullptr;
    auto *row = new DLXCheckTreeItem(buildingName(buildingId), true);
    // The id travels with the row; the search above and the renaming in handleCommand compare
    // against it.
    row->setData(0, Qt::UserRole, buildingId);
    addTopLevelItem(row);
    m_buildingRows << row;
    return row;
}

// Replaces the whole tree with the given floors and their buildings, all of them checked. Rows
// come first, because checkFloors passes over ids without a row. Without a project the tree ends
// up empty and nothing is sent.
void DLXFloorsTreeWidget::loadFloors(const std::vector<quint64> &floorIds)
{
    clearRows();
    m_checkedFloorIds.clear();
    if (!project())
        return;
    addFloorRows(floorIds);
    checkFloors(floorIds);
    // Announced even when no row could be made, so listeners drop the floors they showed.
    sendFloors(274, true);
}

// Works in two passes: the first finds the buildings needed and makes their rows in table order,
// the second hangs the floors below them in the order of floorIds. The caller has made sure that
// there is a project.
void DLXFloorsTreeWidget::addFloorRows(const std::vector<quint64> &floorIds)
{
    const TVQTable floors = project()->table(QStringLiteral("Floor"));
    const TVQTable buildings = project()->table(QStringLiteral("Building"));
    if (floors.isEmpty() || buildings.isEmpty())
        return;
    // Building rows in Building-table order, whatever the order of the floors.
    QHash<quint64, int> positions;
    for (int i = 0; i < buildings.recordCount(); ++i)
        positions.insert(buildings.record(i).uniqueId(), i);
    // The map iterates by ascending position. If the table lists building 7 before 9 and the first
    // floor belongs to 9, the map still yields 7, then 9.
    QMap<int, quint64> buildingsByPosition;
    for (const quint64 id : floorIds) {
        const TVQRecord floor = floors.recordByUniqueId(id);
        if (floor.isEmpty())
            continue;
        const TVQRecord building =
            buildings.recordByUniqueId(floor.asUInt64(QStringLiteral("BuildingID")));
        // A floor whose building is unknown is left out here, and again below, where buildingItem
        // returns null for it.
        if (building.isEmpty())
            continue;
        const int position = positions.value(building.uniqueId());
        if (!buildingsByPosition.contains(position))
            buildingsByPosition.insert(position, building.uniqueId());
    }
    // Called for its side effect of adding the row; the second pass then finds these rows instead
    // of making new ones.
    for (const quint64 buildingId : qAsConst(buildingsByPosition))
        buildingItem(buildingId);
    for (const quint64 id : floorIds) {
        const TVQRecord floor = floors.recordByUniqueId(id);
        QTreeWidgetItem *building =
            floor.isEmpty() ? nullptr : buildingItem(floor.asUInt64(QStringLiteral("BuildingID")));
        // An id that is repeated in the list gets a single row.
        if (!building || m_floorRows.contains(id))
            continue;
        auto *row = new DLXCheckTreeItem(floor.asString(QStringLiteral("Name")), true);
        building->addChild(row);
        m_floorRows.insert(id, row);
    }
}

// Commands whose parameters are missing are ignored.
void DLXFloorsTreeWidget::handleCommand(int commandId, std::vector<quint64> *params)
{
    // Stands in for a null parameter list, so the cases below only have to deal with an empty one.
    static const std::vector<quint64> none;
    const std::vector<quint64> &ids = params ? *params : none;
    switch (commandId) {
    case 512:
        loadFloors(ids);
        break;
    case 513:
        // 513 checks the floors and announces them; 514 does the same checking silently.
        checkFloors(ids);
        sendFloors(258, true);
        break;
    case 514:
        checkFloors(ids);
        break;
    case 515:
        // The new name is read from the Floor table, as the command brings only the id. A floor
        // without a row is ignored.
        if (!ids.empty() && m_floorRows.contains(ids[0]) && project()) {
            const TVQTable floors = project()->table(QStringLiteral("Floor"));
            const TVQRecord floor =
                floors.isEmpty() ? TVQRecord() : floors.recordByUniqueId(ids[0]);
            if (!floor.isEmpty())
                m_floorRows.value(ids[0])->setText(0, floor.asString(QStringLiteral("Name")));
        }
        break;
    case 516:
        if (!ids.empty() && project()) {
            for (QTreeWidgetItem *row : qAsConst(m_buildingRows)) {
                if (row->data(0, Qt::UserRole).toULongLong() == ids[0]) {
                    row->setText(0, buildingName(ids[0]));
                    break;
                }
            }
        }
        break;
    case 1536:
        // The empty list unchecks everything; the message that follows carries no floors either.
        checkFloors({});
        sendFloors(274, false);
        break;
    case 1537:
        SlotRefreshFloorVisible();
        break;
    default:
        break;
    }
}

void DLXFloorsTreeWidget::clearRows()
{
    // Set around clear() alone, so that only the reset it causes is ignored; any other reset still
    // empties the lists.
    m_clearingRows = true;
    clear();
    m_clearingRows = false;
    // clear() has deleted the rows, so these pointers must not be used again. m_checkedFloorIds is
    // left to the callers.
    m_buildingRows.clear();
    m_floorRows.clear();
}

// Lists every building of the project with its floors, in table order, and sends nothing. Unlike
// loadFloors it also shows buildings that have no floors, and it checks no rows.
void DLXFloorsTreeWidget::loadAllFloors()
{
    clearRows();
    if (!project())
        return;
    const TVQTable buildings = project()->table(QStringLiteral("Building"));
    if (buildings.isEmpty())
        return;
    const TVQTable modelFiles = project()->table(QStringLiteral("ModelFile"));
    const TVQTable floors = project()->table(QStringLiteral("Floor"));
    for (int i = 0; i < buildings.recordCount(); ++i) {
        const quint64 buildingId = buildings.record(i).asUInt64(QStringLiteral("BuildingID"));
        // A building is shown under the name of its model file where there is one, and otherwise
        // under its own name.
        const TVQRecord modelFile =
            modelFiles.isEmpty() ? TVQRecord()
                                 : modelFiles.locate(QStringLiteral("BuildingID"), buildingId);
        auto *buildingRow =
            new DLXCheckTreeItem(modelFile.isEmpty() ? buildingName(buildingId)
                                                     : modelFile.asString(QStringLiteral("Name")),
                                 true);
        buildingRow->setData(0, Qt::UserRole, buildingId);
        addTopLevelItem(buildingRow);
        m_buildingRows << buildingRow;
        if (floors.isEmpty())
            continue;
        const TVQRecordList rows =
            floors.selectRecords(QStringLiteral("BuildingID = %1").arg(buildingId));
        for (int j = 0; j < rows.count(); ++j) {
            auto *floorRow =
                new DLXCheckTreeItem(rows.record(j).asString(QStringLiteral("Name")), true);
            buildingRow->addChild(floorRow);
            // The key is the FloorID, the same id that commands carry and that checkFloors looks
            // up.
            m_floorRows.insert(rows.record(j).asUInt64(QStringLiteral("FloorID")), floorRow);
        }
    }
}

void DLXFloorsTreeWidget::uncheckAll()
{
    // Setting the building rows is enough, since each passes its state down to its floors. The
    // cast holds because only DLXCheckTreeItem rows are put into m_buildingRows.
    for (QTreeWidgetItem *row : qAsConst(m_buildingRows))
        static_cast<DLXCheckTreeItem *>(row)->setItemCheckState(Qt::Unchecked);
}

// Makes the given floors the whole selection and sends nothing; announcing is up to the caller.
// The list {3, 5, end mark, 8} checks 3 and 5 and leaves 8 unchecked.
void DLXFloorsTreeWidget::checkFloors(const std::vector<quint64> &floorIds)
{
    // Old checks go first, otherwise the new floors would be added to the previous selection.
    uncheckAll();
    m_checkedFloorIds.clear();
    const TVQTable floors = project() ? project()->table(QStringLiteral("Floor")) : TVQTable();
    for (const quint64 id : floorIds) {
        if (id == kEndOfFloorList)
            break;
        DLXCheckTreeItem *row = m_floorRows.value(id);
        // An id counts only if it has a row and is still in the Floor table, so m_checkedFloorIds
        // gets no floor that the tree can't show.
        if (!row || floors.isEmpty() || floors.locate(QStringLiteral("FloorID"), id).isEmpty())
            continue;
        m_checkedFloorIds.push_back(id);
        row->setItemCheckState(Qt::Checked);
        if (row->parent())
            row->parent()->setExpanded(true);
    }
}

// Reads the state of the rows as they are now instead of m_checkedFloorIds. The ids come in the
// order of m_floorRows, which need not be the order in the tree.
std::vector<quint64> DLXFloorsTreeWidget::checkedFloorRows() const
{
    std::vector<quint64> checked;
    for (auto row = m_floorRows.cbegin(); row != m_floorRows.cend(); ++row) {
        if (row.value()->itemCheckState() == Qt::Checked)
            checked.push_back(row.key());
    }
    return checked;
}
