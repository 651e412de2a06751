#include "DrawingBodyGeometry.h"

#include "GPlotwork.h"
#include "GVectorCircle.h"
#include "GVectorHatch.h"
#include "GVectorLine.h"
#include "GVectorPolyline.h"

#include <QtGlobal>

namespace {

const vmk::CGeometry *geometryOf(const GPlotworkItem &item)
{
    switch (item.itemType()) {
    case vdiLine:
    case vdiArc:
        return static_cast<const GVectorLine &>(item).xLine();
    case vdiPolyline:
        return &static_cast<const GVectorPolyline &>(item).polyline();
    case vdiCircle:
        return &static_cast<const GVectorCircle &>(item).asXCircleLine();
    case vdiHatch:
        return &static_cast<const GVectorHatch &>(item).xPoly();
    default:
        return nullptr;
    }
}

} // namespace

std::vector<vmk::CRefPtr<vmk::CGeometry>> drawingBodyGeometries(const QByteArray &stream)
{
    GPlotwork drawing;
    // A refused stream leaves no items: no geometry, and a word on which record failed. Items
    // that were skipped cost only their own geometry, with a word on them.
    if (!drawing.loadFromBytes(stream))
        qWarning("a body stored as a drawing is not read: %s", qUtf8Printable(drawing.loadError()));
    else if (drawing.skippedItemCount() > 0)
        qWarning("a body stored as a drawing lost items: %s", qUtf8Printable(drawing.loadError()));
    std::vector<vmk::CRefPtr<vmk::CGeometry>> geometries;
    for (int i = 0; i < drawing.count(); ++i) {
        if (const vmk::CGeometry *geometry = geometryOf(*drawing.item(i)))
            geometries.emplace_back(geometry->Clone());
    }
    return geometries;
}
