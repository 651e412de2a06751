// Subtraction of one polyhedron from another for the first interpreter: the polyhedral kernel
// first, the geometry library's boolean when the kernel's result fails its check.
#pragma once

#include "../blob/Geometry.h"
#include "../kernel/Polyhedron.h"

#include <memory>
#include <vector>

namespace Stepweave {

class BooleanContext;

// a minus b, or null when both ways fail or either body reaches beyond the range the booleans
// compute in (a coordinate above 1e60 in size, infinite or not a number).
std::unique_ptr<Polyhedron> subtractWithFallback(BooleanContext &context, const Polyhedron &a,
                                                 const Polyhedron &b);

using PolyhedronList = std::vector<std::unique_ptr<Polyhedron>>;

// The bodies as polyhedra, boxes computed.
PolyhedronList toPolyhedra(const std::vector<std::unique_ptr<Geometry>> &bodies);

// Cuts every cutter out of every polyhedron whose box it meets. A cut that fails both ways
// leaves that polyhedron as it was; answers how many did.
int subtractPolyhedra(PolyhedronList &elements, const PolyhedronList &cutters);

// One boundary representation per polyhedron that still has faces.
std::vector<std::unique_ptr<Geometry>> toBoundaryRepresentations(const PolyhedronList &polyhedra);

} // namespace Stepweave
