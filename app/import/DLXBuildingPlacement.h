// Where an imported package's buildings go in a project that has buildings already: a new model
// file asks the user (the automatic matching dialog); a new revision first keeps each building
// on the model file's own building whose floors it matches and asks only about the rest.
#pragma once

#include "DLXFileBuilding.h"

#include <QString>

class DLXProject;

// False when the user cancelled.
bool placeBuildingsByDialog(DLXProject &project, DLXFileBuildingMap &buildings,
                            DLXFloorMap &floorMap, int elevationSystem, const QString &path);
bool placeRevisionBuildings(DLXProject &project, quint64 modelFileId,
                            DLXFileBuildingMap &buildings, DLXFloorMap &floorMap,
                            int elevationSystem, const QString &path);
