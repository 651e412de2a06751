// The package's floor groups and floors: one project building per floor group, its floors coded
// by elevation, and the map from package floors to project floors the later phases use.
#include "DLXIKATFileProcessor.h"

#include "DLXFloorCodes.h"
#include "DLXPackageRows.h"
#include "DLXProject.h"
#include "IDLXBizObserver.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "XKQException.h"

#include <QSet>

// Groups are read first, into a map from id to name, so that each floor row can be put under its
// group. A building comes into being with its first floor, so a group without floors gives no
// building. A floor whose group id is not among the groups still gets a building under that id,
// named "Region".
void DLXIKATFileProcessor::readFileBuildings()
{
    QMap<quint64, QString> groupNames;
    {
        const DLXPackageIterator rows(m_package, IR_FLOOR_GROUP);
        uint64_t id = 0;
        const char16_t *name = nullptr;
        int result;
        while ((result = irGetFloorGroup(rows.get(), &id, &name, nullptr)) == IR_ROW)
            groupNames.insert(id, packageText(name));
        // The loop ends on the first result that is not a row. Only IR_FAILED is an error, so a
        // package with no groups passes.
        if (result == IR_FAILED)
            failInPackage(tr("read floor group error"));
    }
    const DLXPackageIterator rows(m_package, IR_FLOOR);
    DLXFileFloor floor;
    uint64_t groupId = 0;
    uint64_t floorId = 0;
    const char16_t *name = nullptr;
    int32_t floorIndex = 0;
    int result;
    while ((result = irGetFloor(rows.get(), &floorId, &name, &floorIndex,
                                &floor.structuralElevation, &floor.architecturalElevation,
                                &floor.height, &floor.isFirst, &groupId)) == IR_ROW) {
        floor.id = floorId;
        floor.name = packageText(name);
        floor.floorIndex = floorIndex;
        const auto group = groupNames.constFind(groupId);
        // This has to be asked before operator[] below, which inserts an empty building for an id
        // it does not find.
        const bool created = !m_fileBuildings.contains(groupId);
        DLXFileBuilding &building = m_fileBuildings[groupId];
        if (created) {
            building.fileBuildingId = groupId;
            building.name = group != groupNames.cend() ? *group : tr("Region");
        }
        building.floors.append(floor);
    }
    if (result == IR_FAILED)
        failInPackage(tr("read floor error"));
}

// Needs the buildings collected by readFileBuildings. The placement callback, where one is set, or
// the plain creation of one project building per file building is handed m_floorMap, which the
// links below and the later geometry and EDO phases read.
void DLXIKATFileProcessor::writeBuildingsAndFloors()
{
    m_observer->showProgress(false);
    if (m_placement) {
        // A placement that returns false ends the phase by an exception with an empty message,
        // before any link is written.
        if (!m_placement(m_fileBuildings, m_floorMap, m_elevationSystem))
            raiseXKQException(QString());
    } else {
        for (DLXFileBuilding &building : m_fileBuildings) {
            assignFloorCodes(building, m_elevationSystem);
            createProjectBuilding(*project(), building, m_floorMap, -1,
                                  DLXFloorNaming::AsInTheFile);
        }
    }
    // This comes after the placement or the floor codes, which still work with the earlier value.
    // What it changes here is the ElevationSystem stored in the ModelFile record below.
    if (m_fileType == KMP)
        m_elevationSystem = ArchitecturalElevation;
    // A building the model file already names (a new revision matched to it) is linked once.
    const TVQTable links = projectTable("ModelFileBuilding");
    for (const DLXFileBuilding &building : qAsConst(m_fileBuildings)) {
        // An id of 0 means that the building has no project building, so there is nothing to link.
        if (building.projectBuildingId == 0 ||
            links.selectRecords(QStringLiteral("(ModelFileID = %1) and (BuildingID = %2)")
                                    .arg(m_modelFileId)
                                    .arg(building.projectBuildingId))
                    .count() > 0)
            continue;
        const TVQRecord link = links.newRecord();
        link.setAsUInt64(QStringLiteral("ModelFileID"), m_modelFileId);
        link.setAsUInt64(QStringLiteral("BuildingID"), building.projectBuildingId);
        links.appendRecord(link);
    }
    m_observer->showProgress(true);

    if (const TVQRecord modelFile = projectTable("ModelFile").recordByUniqueId(m_modelFileId))
        modelFile.setAsInteger(QStringLiteral("ElevationSystem"), m_elevationSystem);
    // Two file floors matched to one project floor give one link.
    const TVQTable revisionFloors = projectTable("ModelFileFloor");
    QSet<quint64> linkedFloors;
    for (auto it = m_floorMap.cbegin(); it != m_floorMap.cend(); ++it) {
        // With file floors 11 and 12 both mapped to project floor 5, the first adds 5 to the set
        // and a link, and the second is passed over.
        if (linkedFloors.contains(it.value()))
            continue;
        linkedFloors.insert(it.value());
        const TVQRecord link = revisionFloors.newRecord();
        link.setAsUInt64(QStringLiteral("ModelFileRevisionID"), m_revisionId);
        link.setAsUInt64(QStringLiteral("FloorID"), it.value());
        revisionFloors.appendRecord(link);
    }
}
