// Writes kernel bodies as little-endian blob records (GeometryBlobFormat.h) at a cursor that
// the writers advance. Callers size the buffer first with serializedSize: the writers do no
// bounds checking.
#pragma once

#include "BoundaryRepresentation.h"
#include "Extrusion.h"

#include <cstdint>
#include <vector>

namespace Stepweave {

void writeInt16(uint8_t *&cursor, int16_t value);
void writeInt32(uint8_t *&cursor, int32_t value);
void writePoint(uint8_t *&cursor, const Vector3 &p, bool singlePrecision);

// The records without their kind tag.
void writeBoundaryRepresentation(bool singlePrecision, const BoundaryRepresentation &body,
                                 uint8_t *&cursor);
void writeExtrusion(bool singlePrecision, const Extrusion &body, uint8_t *&cursor);

// The size of a body list: the records plus the int16 precision field, 0 without bodies.
size_t bodyListSize(bool singlePrecision, const std::vector<std::unique_ptr<Geometry>> &bodies);
// The int16 precision field, then each body's kind tag and record; nothing for an empty list.
void writeBodyList(bool singlePrecision, const std::vector<std::unique_ptr<Geometry>> &bodies,
                   uint8_t *buffer);

} // namespace Stepweave
