/*
 * Settles which project building each file building goes to, either wholly by the dialog or, for a
 * revision, by floor matching first. The revision path writes its matches straight into the
 * caller's maps, collects the rest in a second map for the dialog, and merges what comes back.
 */
#include "DLXBuildingPlacement.h"

#include "DLXAutoMatchBuildingDlg.h"
#include "DLXBuildingMatching.h"
#include "DLXFloorCodes.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDialogs.h"

bool placeBuildingsByDialog(DLXProject &project, DLXFileBuildingMap &buildings,
                            DLXFloorMap &floorMap, int elevationSystem, const QString &path)
{
    DLXAutoMatchBuildingDlg dialog(nullptr, &project, elevationSystem, buildings, floorMap, path);
    return execDialog(dialog) == QDialog::Accepted;
}

bool placeRevisionBuildings(DLXProject &project, quint64 modelFileId,
                            DLXFileBuildingMap &buildings, DLXFloorMap &floorMap,
                            int elevationSystem, const QString &path)
{
    QList<quint64> ownIds;
    const TVQRecordList links = project.table(QStringLiteral("ModelFileBuilding"))
                                    .selectRecords(QStringLiteral("ModelFileID = %1").arg(modelFileId));
    for (int i = 0; i < links.count(); ++i)
        ownIds.append(links.record(i).asUInt64(QStringLiteral("BuildingID")));
    // An empty id list would make projectBuildingSnapshot return all the project's buildings, so a
    // model file without links gets an empty map instead.
    const DLXProjectBuildingMap own =
        ownIds.isEmpty() ? DLXProjectBuildingMap() : projectBuildingSnapshot(project, ownIds);

    DLXFileBuildingMap unmatched;
    for (DLXFileBuilding &building : buildings) {
        assignFloorCodes(building, elevationSystem);
        // The building the floor group became keeps its name: it is tried first, so that a
        // group whose floors also lie in another building of the model stays on its own.
        QList<quint64> candidates;
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            if (it->name == building.name)
                candidates.prepend(it.key());
            else
                candidates.append(it.key());
        }
        DLXFloorMap pairs;
        for (const quint64 candidate : qAsConst(candidates)) {
            // A failed comparison clears the pairs, so only those of the building that matched are
            // merged into floorMap.
            if (matchFileFloors(building, own[candidate], elevationSystem, pairs)) {
                building.projectBuildingId = candidate;
                for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair)
                    floorMap.insert(pair.key(), pair.value());
                break;
            }
        }
        // The copy is taken after the floor codes were assigned, so the dialog's buildings carry
        // them.
        if (building.projectBuildingId == 0)
            unmatched.insert(building.fileBuildingId, building);
    }
    if (unmatched.isEmpty())
        return true;
    // On cancel, the matches made above are still in the caller's maps.
    if (!placeBuildingsByDialog(project, unmatched, floorMap, elevationSystem, path))
        return false;
    // The dialog worked on copies. One still in its map replaces the original, whether matched or
    // new; one it took out is erased here too. Erasing returns the next position, so that branch
    // does not advance.
    for (auto it = buildings.begin(); it != buildings.end();) {
        if (it->projectBuildingId != 0) {
            ++it;
        } else if (unmatched.contains(it.key())) {
            *it = unmatched.value(it.key());
            ++it;
        } else {
            it = buildings.erase(it); // ignored
        }
    }
    return true;
}
