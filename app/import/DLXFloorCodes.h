// The project's floor codes: "L001" the first floor above ground, "L002" and up above it, "B01"
// and down below it, "B00" the lowest (foundation) floor.
#pragma once

#include "DLXFileBuilding.h"

class DLXProject;

namespace dlxfloorcode {
extern const char kFirstFloor[]; // "L001"
extern const char kBaseFloor[];  // "B00"
} // namespace dlxfloorcode

// Unifies the elevations by the system, sorts the floors lowest first (equal elevations keep
// their order) and codes them; sets the two counts. When several floors are flagged as first
// floor, the lowest of them is the first floor and the others lose the flag.
void assignFloorCodes(DLXFileBuilding &building, int elevationSystem);

// The translated name of a code ("FirstFloor", "Floor 3", "Base 1", ...); empty for a code of
// no known form.
QString floorDisplayName(const QString &code);

// How the Floor records of a created building are named.
enum class DLXFloorNaming {
    ByCode,      // the code's display name, the file's name for a code of no known form
    AsInTheFile, // the file floor's own name
};

// Appends the Building record and, highest first, its Floor records; sets the building's
// projectBuildingId and maps each file floor to its new project floor. An orderNo below 0
// leaves the building's OrderNo unset.
void createProjectBuilding(DLXProject &project, DLXFileBuilding &building, DLXFloorMap &floorMap,
                           int orderNo = -1, DLXFloorNaming naming = DLXFloorNaming::ByCode);
