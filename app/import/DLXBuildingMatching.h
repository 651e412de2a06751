// How a model file's building is compared with a project building: floor by floor, by elevation.
#pragma once

#include "DLXFileBuilding.h"

class DLXProject;

// The project's buildings with their floors; restricted to the given ids when there are some.
DLXProjectBuildingMap projectBuildingSnapshot(DLXProject &project,
                                              const QList<quint64> &onlyIds = {});

// Pairs each file floor with the first project floor whose elevation in the system (1
// architectural, else structural) differs by less than 0.01. True when every file floor found
// one (also when there is none); otherwise the pairs are cleared.
bool matchFileFloors(const DLXFileBuilding &building, const DLXProjectBuilding &target,
                     int elevationSystem, DLXFloorMap &pairs);

// File building id -> the project building first offered for it, 0 for a new building.
using DLXBuildingGuesses = QMap<quint64, quint64>;

// The first guess for each file building: the project building of its own name when the floors
// match, else the first project building whose floors match; a project building taken by one
// file building is offered to no other.
DLXBuildingGuesses guessBuildingMatches(const DLXFileBuildingMap &buildings,
                                        const DLXProjectBuildingMap &projectBuildings,
                                        int elevationSystem);
