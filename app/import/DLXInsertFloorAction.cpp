#include "DLXInsertFloorAction.h"

#include "DLXBuildingLock.h"
#include "DLXNewFloorPrompt.h"
#include "TVQDataSource.h"
#include "XKQMessageBox.h"

void DLXInsertFloorAction::executeTarget()
{
    if (!dataSource())
        return;
    if (isBuildingLocked(buildingOfRecord(dataSource()->currentRecord()))) {
        showPrompt(tr("You have already added a model. Cannot insert floor."));
        return;
    }
    // The veto of the owner (no floor from a building row) holds for a direct call too.
    if (!calcEnabled())
        return;
    showNewFloorPrompt(qobject_cast<QWidget *>(parent()));
    TVQInsertAction::executeTarget();
}
