/*
 * Shows the new-floor prompt, then runs the inherited insertion without condition.
 */
#include "DLXInsertBuildingAction.h"

#include "DLXNewFloorPrompt.h"

void DLXInsertBuildingAction::executeTarget()
{
    showNewFloorPrompt(qobject_cast<QWidget *>(parent()));
    TVQInsertAction::executeTarget();
}
