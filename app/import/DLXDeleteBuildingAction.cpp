/*
 * Gives the base action the Building and Floor tables and the warning for a building still
 * referenced.
 */
#include "DLXDeleteBuildingAction.h"

DLXDeleteBuildingAction::DLXDeleteBuildingAction(const QString &text, QObject *parent)
    : DLXStructureDeleteAction({QStringLiteral("Building"), QStringLiteral("Floor")}, text, parent)
{}

QString DLXDeleteBuildingAction::referencedWarning() const
{
    return tr("The building is referenced by other module. Cannot delete.");
}
