// A storey of the spatial tree.
#pragma once

#include "objects/GIfcObject.h"

class GIfcBuildingStorey : public GIfcObject
{
    GIFC_DECLARE_NODE
public:
    using GIfcObject::GIfcObject;

    // Keeps its elevation too.
    void keepAndRelease() override;
    // Attribute "Elevation", an integer written value read as a real; 0.0 when unset.
    double elevation() const { return isKept() ? m_keptElevation : attributeReal("Elevation"); }

private:
    double m_keptElevation = 0.0;
};
