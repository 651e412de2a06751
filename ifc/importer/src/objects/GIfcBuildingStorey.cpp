/*
 * Reads the elevation before the base class closes the handle, because elevation() answers from
 * the kept member afterwards.
 */
#include "objects/GIfcBuildingStorey.h"

GIFC_DEFINE_NODE(IfcBuildingStorey, 20010, GIfcObject)

void GIfcBuildingStorey::keepAndRelease()
{
    if (isKept())
        return;
    m_keptElevation = elevation();
    GIfcObject::keepAndRelease();
}
