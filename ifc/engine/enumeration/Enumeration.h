// The walks behind the geometry enumeration exports: each interprets every product's geometry
// and reports it through the caller's callbacks before moving to the next product.
#pragma once

#include "stepweave/Stepweave.h"

#include <string>

namespace Stepweave {

class IfcDocument;
class IfcEntity;

// The object type code reported with every object (1 wall ... 14 storey, 0 other).
int objectTypeCode(const IfcEntity *entity);

// The first interpreter's kernel bodies, openings cut, in the order of the document's products:
// single-precision coordinates when the low byte of the flags is non-zero. A callback answering
// 0 ends the enumeration.
void enumerateKernelObjects(IfcDocument &document, int flags, ObjectBlobCallback fn, void *user);
// Kernel body blobs in double precision.
void enumerateKernelBlobs(IfcDocument &document, ObjectBlobCallback fn, void *user);
// Geometry library bodies; a callback answering 0 keeps them.
void enumerateBodies(IfcDocument &document, ObjectBodiesCallback fn, void *user);
// Geometry blobs, and with `shared` each mapped representation once, its uses by index.
void enumerateGeometry(IfcDocument &document, ObjectGeometryCallback fn, SharedShapeCallback shared,
                       void *user);

// What this thread's last enumeration left out: how many representation items gave no geometry
// for a reason the interpreter named, and the first of them with its reason; empty when none
// did (and after an enumeration by the first interpreter, which names none).
const std::string &lastSkippedItems();

} // namespace Stepweave
