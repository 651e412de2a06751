/*
 * Builds floor names from the project's tables on first request and answers later requests from
 * two caches, one by floor and one by EDO. Failed lookups are cached as empty names too, so an
 * object does not see records changed after it has read them.
 */
#include "DLXFloorNames.h"

#include "DLXProject.h"
#include "TVQRecord.h"

DLXFloorNames::DLXFloorNames(const DLXProject *project)
{
    if (!project)
        return;
    m_edos = project->table(QStringLiteral("EDO"));
    m_floors = project->table(QStringLiteral("Floor"));
    m_buildings = project->table(QStringLiteral("Building"));
}

const DLXFloorNames::Floor &DLXFloorNames::floor(quint64 floorId)
{
    auto found = m_byFloor.find(floorId);
    if (found != m_byFloor.end())
        return *found;
    Floor named;
    const TVQRecord record = m_floors.isEmpty() ? TVQRecord() : m_floors.recordByUniqueId(floorId);
    if (!record.isEmpty()) {
        const quint64 buildingId = record.asUInt64(QStringLiteral("BuildingID"));
        const TVQRecord building =
            m_buildings.isEmpty() ? TVQRecord() : m_buildings.recordByUniqueId(buildingId);
        named.hasBuilding = !building.isEmpty();
        // Building "A" and floor "3F" give "A-3F"; without a building record the name is "-3F".
        named.name = QStringLiteral("%1-%2").arg(
            named.hasBuilding ? building.asString(QStringLiteral("Name")) : QString(),
            record.asString(QStringLiteral("Name")));
    }
    // The reference points into the hash, so use it before the next floor is inserted.
    return *m_byFloor.insert(floorId, named);
}

QString DLXFloorNames::ofFloor(quint64 floorId)
{
    return floor(floorId).name;
}

QString DLXFloorNames::ofEdoWithBuilding(quint64 edoId)
{
    auto found = m_byEdo.find(edoId);
    if (found != m_byEdo.end())
        return *found;
    QString name;
    const TVQRecord edo = m_edos.isEmpty() ? TVQRecord() : m_edos.recordByUniqueId(edoId);
    if (!edo.isEmpty()) {
        const Floor &named = floor(edo.asUInt64(QStringLiteral("FloorID")));
        // Unlike ofFloor, this drops a name such as "-3F" that lacks its building.
        if (named.hasBuilding)
            name = named.name;
    }
    return *m_byEdo.insert(edoId, name);
}
