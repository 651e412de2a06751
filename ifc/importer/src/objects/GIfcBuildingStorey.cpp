#include "objects/GIfcBuildingStorey.h"

GIFC_DEFINE_NODE(IfcBuildingStorey, 20010, GIfcObject)
