// How a model file's building is compared with a project building: floor by floor, by elevation.
#pragma once

#include "DLXFileBuilding.h"

#include <QSet>

class DLXProject;

// The project's buildings with their floors; restricted to the given ids when there are some.
DLXProjectBuildingMap projectBuildingSnapshot(DLXProject &project,
                                              const QList<quint64> &onlyIds = {});

// Pairs each file floor with the first project floor whose elevation in the system (1
// architectural, else structural) differs by less than 0.01. True when every file floor found
// one (also when there is none); otherwise the pairs are cleared.
bool matchFileFloors(const DLXFileBuilding &building, const DLXProjectBuilding &target,
                     int elevationSystem, DLXFloorMap &pairs);

// `name` itself when `used` does not hold it, else the first free "name (2)", "name (3)", ...; an
// unnamed building gets a name, as an empty one is refused.
QString freeBuildingName(const QString &name, const QSet<QString> &used);

// What a file building's row first offers: the project building to match (0 for a new
// building) and, for a new building, a name the project and the other new buildings leave free.
struct DLXBuildingGuess
{
    quint64 projectBuildingId = 0;
    QString newName;
};
// By file building id.
using DLXBuildingGuesses = QMap<quint64, DLXBuildingGuess>;

// The first guess for each file building: the project building of its own name when the floors
// match, else the first project building whose floors match; a project building taken by one
// file building is offered to no other. A new building keeps its own name when it is free, else
// gets the first free "name (2)", "name (3)", ...
DLXBuildingGuesses guessBuildingMatches(const DLXFileBuildingMap &buildings,
                                        const DLXProjectBuildingMap &projectBuildings,
                                        int elevationSystem);
