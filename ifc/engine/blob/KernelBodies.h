// Kernel bodies made from Geometry library bodies, for the compact blob records.
#pragma once

#include "BoundaryRepresentation.h"
#include "Extrusion.h"

#include <memory>

namespace vmk {
class CBody;
class CExtrudedBody;
class CPolyhedronBody;
} // namespace vmk

namespace Stepweave {

// One point per edge start, loop by loop and face by face; indexed below 32768 points. Null
// when a loop's corner count or a face's loop count does not fit the record's 16 bits.
std::unique_ptr<BoundaryRepresentation> toBoundaryRepresentation(const vmk::CPolyhedronBody &body);
// The outer loop of the base polygon (arcs as chords) placed in the body's frame, and the
// extrusion vector; null when the polygon gives no loop.
std::unique_ptr<Extrusion> toKernelExtrusion(const vmk::CExtrudedBody &body);
// By the body's type: extrusion (of a profile without holes), boundary representation, or that
// of a polyhedral copy.
std::unique_ptr<Geometry> toKernelBody(const vmk::CBody &body);

} // namespace Stepweave
