// The floor slots of the project information module: automatic creation, batch heights and the
// deletion check, each with the lock of buildings that carry models.
#include "DLXProjectInfoModule.h"

#include "DLXBatchSetFloorHeightForm.h"
#include "DLXBuildingLock.h"
#include "DLXDeleteFloorAction.h"
#include "DLXFloorAutoCreateSettingForm.h"
#include "DLXNewFloorPrompt.h"
#include "TVQGridDataSource.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "TVQTableView.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

void DLXProjectInfoModule::autoCreateFloor()
{
    const TVQRecord current = floorSource()->currentRecord();
    if (current.isEmpty()) {
        showPrompt(tr("NeedSelectRecordMessage"));
        return;
    }
    const TVQRecord building = buildingOfRecord(current);
    if (building.isEmpty())
        return;
    if (isBuildingLocked(building)) {
        showPrompt(tr("You have already added a model. Cannot create floor."));
        return;
    }
    showNewFloorPrompt(this);
    if (current != building)
        floorSource()->setCurrentRecord(building);
    DLXFloorAutoCreateSettingForm form(building.asInteger(QStringLiteral("GroundFloor")),
                                       building.asInteger(QStringLiteral("UndergroundFloor")));
    if (execDialog(form) != QDialog::Accepted)
        return;
    createFloors(building, form.settings());
}

void DLXProjectInfoModule::withFloorGridHeld(const std::function<void()> &edit)
{
    TVQGridDataSource *grid = floorSource();
    grid->beginUpdate();
    try {
        edit();
    } catch (...) {
        grid->endUpdate();
        throw;
    }
    grid->endUpdate();
}

void DLXProjectInfoModule::createFloors(const TVQRecord &building,
                                        const FloorAutoCreateSettings &settings)
{
    withFloorGridHeld([&] { m_floorRules.createFloors(building, settings); });
}

void DLXProjectInfoModule::setFloorHeights(const TVQRecordList &records, double height)
{
    withFloorGridHeld([&] { m_floorRules.setFloorHeights(records, height); });
}

void DLXProjectInfoModule::batchSetFloorHeight()
{
    if (m_floorView->selectedRecords().count() == 0)
        return;
    const TVQRecordList selected = m_floorView->selectedRecords();
    for (int i = 0; i < selected.count(); ++i) {
        if (isBuildingLocked(buildingOfRecord(selected.record(i)))) {
            showPrompt(tr("You have already added a model. Cannot set floor heights."));
            return;
        }
    }
    DLXBatchSetFloorHeightForm form;
    if (execDialog(form) != QDialog::Accepted)
        return;
    const TVQRecordList records = m_floorView->selectedRecords();
    if (records.count() > 0)
        setFloorHeights(records, form.floorHeight());
}

// Asked for the enabled state of the delete action too: the lock only refuses (with its prompt)
// when a deletion is being carried out, so that a click on a locked floor says why.
void DLXProjectInfoModule::canDeleteFloor(TVQRecord record, bool &can)
{
    if (record.isEmpty() || record.table().name() != QLatin1String("Floor")) {
        can = false;
        return;
    }
    if (m_deleteFloor->isExecuting() && isBuildingLocked(buildingOfRecord(record))) {
        showPrompt(tr("You have already added a model. Cannot delete floor."));
        can = false;
    }
}
