// A physical element; holds its geometry as the engine delivered it.
#pragma once

#include "engine/GIfcBlob.h"
#include "objects/GIfcObject.h"

#include <memory>

struct GIfcGeometry
{
    GIfcGeometry();

    std::shared_ptr<const GIfcBlob> blob;
    // One corner x, y, z, then the opposite corner, in the blob's coordinates.
    double bounds[6];
    // Placement of the blob as the engine hands it over: 16 reals, translation in 12 to 14.
    double matrix[16];
};

class GIfcElement : public GIfcObject
{
    GIFC_DECLARE_NODE
public:
    using GIfcObject::GIfcObject;

    const GIfcGeometry &geometry() const { return m_geometry; }
    void setGeometry(const GIfcGeometry &geometry) { m_geometry = geometry; }
    // Lets the blob go once the package holds its copy; bounds and placement stay.
    void releaseGeometryBlob() { m_geometry.blob.reset(); }

    // Lowest placed corner of the bounds, in metres (the engine's lengths are millimetres).
    virtual double bottomElevation() const;

private:
    GIfcGeometry m_geometry;
};
