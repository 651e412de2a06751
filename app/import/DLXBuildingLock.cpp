/*
 * Walks from a Building or Floor record to its building, then searches the placement table of that
 * building's own database for a row naming it.
 */
#include "DLXBuildingLock.h"

#include "TVQDatabase.h"
#include "TVQTable.h"

TVQRecord buildingOfRecord(const TVQRecord &record)
{
    if (record.isEmpty())
        return TVQRecord();
    const QString table = record.table().name();
    if (table == QLatin1String("Building"))
        return record;
    if (table == QLatin1String("Floor"))
        return record.masterRecord(QStringLiteral("BuildingID"));
    return TVQRecord();
}

bool isBuildingLocked(const TVQRecord &building)
{
    if (building.isEmpty())
        return false;
    const TVQTable placed =
        building.table().database().findTable(QStringLiteral("ModelFileBuilding"));
    // An empty table result counts as unlocked and skips the query.
    return !placed.isEmpty() &&
           !placed.findFirst(QStringLiteral("BuildingID = %1").arg(building.uniqueId())).isEmpty();
}
