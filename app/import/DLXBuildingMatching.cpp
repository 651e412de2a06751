/*
 * Copies the project's buildings and floors into plain maps and compares file buildings with them
 * by floor elevation. The guessing tries matchFileFloors on the pairs of buildings still open and
 * hands what stays unmatched to freeBuildingName. It reads only the snapshot, so project changes
 * made after that was taken do not reach the guesses.
 */
#include "DLXBuildingMatching.h"

#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QCoreApplication>

#include <cmath>

DLXProjectBuildingMap projectBuildingSnapshot(DLXProject &project, const QList<quint64> &onlyIds)
{
    DLXProjectBuildingMap snapshot;
    const TVQTable buildings = project.table(QStringLiteral("Building"));
    const TVQTable floors = project.table(QStringLiteral("Floor"));
    for (int i = 0; i < buildings.recordCount(); ++i) {
        const TVQRecord record = buildings.record(i);
        const quint64 id = record.uniqueId();
        if (!onlyIds.isEmpty() && !onlyIds.contains(id))
            continue;
        // The entry is created before the floors are read, so a building without floors is in the
        // snapshot too.
        DLXProjectBuilding &building = snapshot[id];
        building.name = record.asString(QStringLiteral("Name"));
        const TVQRecordList rows = floors.selectRecords(
            QStringLiteral("%1 = %2").arg(QStringLiteral("BuildingID")).arg(id));
        for (int k = 0; k < rows.count(); ++k) {
            const TVQRecord row = rows.record(k);
            DLXProjectFloor floor;
            floor.id = row.uniqueId();
            floor.name = row.asString(QStringLiteral("Name"));
            floor.architecturalElevation = row.asFloat(QStringLiteral("BuildingElevation"));
            floor.structuralElevation = row.asFloat(QStringLiteral("StructureElevation"));
            building.floors.append(floor);
        }
    }
    return snapshot;
}

bool matchFileFloors(const DLXFileBuilding &building, const DLXProjectBuilding &target,
                     int elevationSystem, DLXFloorMap &pairs)
{
    pairs.clear();
    const bool architectural = elevationSystem == ArchitecturalElevation;
    for (const DLXFileFloor &floor : building.floors) {
        const double a = architectural ? floor.architecturalElevation : floor.structuralElevation;
        for (const DLXProjectFloor &candidate : target.floors) {
            const double b =
                architectural ? candidate.architecturalElevation : candidate.structuralElevation;
            // With a file floor at 3.000, a project floor at 3.005 pairs and one at 3.020 does
            // not.
            if (std::fabs(a - b) < 0.01) {
                if (!pairs.contains(floor.id))
                    pairs.insert(floor.id, candidate.id);
                break;
            }
        }
    }
    // The map holds one entry per file floor id, so the sizes agree only when each floor found a
    // partner.
    if (pairs.size() == building.floors.size())
        return true;
    pairs.clear();
    return false;
}

QString freeBuildingName(const QString &name, const QSet<QString> &used)
{
    const QString base =
        name.isEmpty() ? QCoreApplication::translate("DLXBuildingMatching", "Building") : name;
    QString candidate = base;
    // The number is always put on the base, so suffixes do not pile up: with "Tower" and "Tower
    // (2)" in use, n = 2 is taken and n = 3 gives "Tower (3)".
    for (int n = 2; used.contains(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return candidate;
}

DLXBuildingGuesses guessBuildingMatches(const DLXFileBuildingMap &buildings,
                                        const DLXProjectBuildingMap &projectBuildings,
                                        int elevationSystem)
{
    DLXBuildingGuesses guesses;
    QSet<quint64> taken;
    DLXFloorMap pairs;
    // Names first over all file buildings, so a building found by elevation earlier never
    // takes the one another file building is named after.
    const auto guessAll = [&](bool byName) {
        for (const DLXFileBuilding &building : buildings) {
            // Creates the entry on first access; id 0 marks a building as still open for the
            // second pass and for the naming below.
            DLXBuildingGuess &guess = guesses[building.fileBuildingId];
            if (guess.projectBuildingId != 0)
                continue;
            for (auto it = projectBuildings.cbegin(); it != projectBuildings.cend(); ++it) {
                // The floor comparison stands last because it is the costly test; its pairs are
                // scratch here and are not kept.
                if (taken.contains(it.key()) || (byName && it->name != building.name) ||
                    !matchFileFloors(building, *it, elevationSystem, pairs))
                    continue;
                guess.projectBuildingId = it.key();
                taken.insert(it.key());
                break;
            }
        }
    };
    guessAll(true);
    guessAll(false);

    QSet<QString> usedNames;
    for (const DLXProjectBuilding &building : projectBuildings)
        usedNames.insert(building.name);
    for (const DLXFileBuilding &building : buildings) {
        DLXBuildingGuess &guess = guesses[building.fileBuildingId];
        if (guess.projectBuildingId != 0)
            continue;
        guess.newName = freeBuildingName(building.name, usedNames);
        // Reserves the name for the rest of the loop: two unnamed file buildings get "Building"
        // and "Building (2)" if the project uses neither.
        usedNames.insert(guess.newName);
    }
    return guesses;
}
