// A building is locked against floor changes once a model file has been placed in it: table
// "ModelFileBuilding" of its database names it.
#pragma once

#include "TVQRecord.h"

// The record itself for a Building record, the building of a Floor record; a null record for
// anything else (or a floor whose building is gone).
TVQRecord buildingOfRecord(const TVQRecord &record);

bool isBuildingLocked(const TVQRecord &building);
