/*
 * Limits the base action to the Floor table and words the warning for referenced floors.
 */
#include "DLXDeleteFloorAction.h"

DLXDeleteFloorAction::DLXDeleteFloorAction(const QString &text, QObject *parent)
    : DLXStructureDeleteAction({QStringLiteral("Floor")}, text, parent)
{}

QString DLXDeleteFloorAction::referencedWarning() const
{
    return tr("The floor is referenced by other module. Cannot delete.");
}
