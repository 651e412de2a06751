#pragma once

// Arc constructions the drawing needs from the geometry kernel. They belong in
// platform/geometry and move there once that folder's reorganisation has landed.

#include "PlotbaseGlobal.h"

#include <curves/CArc2d.h>

#include <optional>

namespace plotbase {

// The arc from start to end with the given radius and arc type (1 to 4). A radius shorter than
// half the chord becomes half the chord; an invalid arc type, a non-finite value or coincident
// ends give no arc, nor does a radius so large that the arc misses its ends in doubles.
PLOTBASE_EXPORT std::optional<vmk::CArc2d>
arcFromEnds(const vmk::CVec2 &start, const vmk::CVec2 &end, double radius, int arcType);
// tan(sweep / 4): positive anticlockwise, magnitude above 1 for more than half a circle.
PLOTBASE_EXPORT double arcBulge(const vmk::CArc2d &arc);
PLOTBASE_EXPORT int arcTypeOf(const vmk::CArc2d &arc);

} // namespace plotbase
