// A storey of the spatial tree.
#pragma once

#include "objects/GIfcObject.h"

class GIfcBuildingStorey : public GIfcObject
{
    GIFC_DECLARE_NODE
public:
    using GIfcObject::GIfcObject;

    // Attribute "Elevation", an integer written value read as a real; 0.0 when unset.
    double elevation() const { return attributeReal("Elevation"); }
};
