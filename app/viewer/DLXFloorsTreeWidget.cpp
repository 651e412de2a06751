#include "DLXFloorsTreeWidget.h"

#include "DLXCheckTreeItem.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

namespace {

constexpr quint64 kEndOfFloorList = quint64(-1);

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
    // A click toggles the box; the row passes its new state down and up.
    connect(this, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem *item, int) {
        if (auto *row = dynamic_cast<DLXCheckTreeItem *>(item))
            row->setItemCheckState(item->checkState(0) == Qt::Unchecked ? Qt::Unchecked
                                                                         : Qt::Checked);
    });
}

void DLXFloorsTreeWidget::clearRows()
{
    clear();
    m_buildingRows.clear();
    m_floorRows.clear();
}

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
        const TVQRecord modelFile =
            modelFiles.isEmpty() ? TVQRecord()
                                 : modelFiles.locate(QStringLiteral("BuildingID"), buildingId);
        auto *buildingRow = new DLXCheckTreeItem(
            modelFile.isEmpty() ? QString() : modelFile.asString(QStringLiteral("Name")), true);
        buildingRow->setData(0, Qt::UserRole, buildingId);
        addTopLevelItem(buildingRow);
        m_buildingRows << buildingRow;
        if (floors.isEmpty())
            continue;
        const TVQRecordList rows =
            floors.selectRecords(QStringLiteral("BuildingID = %1").arg(buildingId));
        for (int j = 0; j < rows.count(); ++j) {
            auto *floorRow = new DLXCheckTreeItem(rows.record(j).asString(QStringLiteral("Name")), true);
            buildingRow->addChild(floorRow);
            m_floorRows.insert(rows.record(j).asUInt64(QStringLiteral("FloorID")), floorRow);
        }
    }
}

void DLXFloorsTreeWidget::uncheckAll()
{
    for (QTreeWidgetItem *row : qAsConst(m_buildingRows))
        static_cast<DLXCheckTreeItem *>(row)->setItemCheckState(Qt::Unchecked);
}

void DLXFloorsTreeWidget::checkFloors(const std::vector<quint64> &floorIds)
{
    uncheckAll();
    m_checkedFloorIds.clear();
    const TVQTable floors = project() ? project()->table(QStringLiteral("Floor")) : TVQTable();
    for (const quint64 id : floorIds) {
        if (id == kEndOfFloorList)
            break;
        DLXCheckTreeItem *row = m_floorRows.value(id);
        if (!row || floors.isEmpty() || floors.locate(QStringLiteral("FloorID"), id).isEmpty())
            continue;
        m_checkedFloorIds.push_back(id);
        row->setItemCheckState(Qt::Checked);
        if (row->parent())
            row->parent()->setExpanded(true);
    }
}

std::vector<quint64> DLXFloorsTreeWidget::checkedFloorRows() const
{
    std::vector<quint64> checked;
    for (auto row = m_floorRows.cbegin(); row != m_floorRows.cend(); ++row) {
        if (row.value()->itemCheckState() == Qt::Checked)
            checked.push_back(row.key());
    }
    return checked;
}
