// The entry points of the record framework's fuzz targets: each takes arbitrary bytes and must
// end with a result or a TVQException, never a crash or an unbounded allocation.
#pragma once

#include "TVQModel.h"

#include <cstddef>
#include <cstdint>

namespace fuzzinputs {

// The fixture model: database "DB" with table "T" of fields F0 (primary key), F1 (foreign key),
// F2 (string), F3 (blob), F4 (GUID), F5 (expression), F6 (calculated), F7 (null expression)
// and F8 (nested table), and two records.
TVQModel fixtureModel();

// The bytes as a filter and an expression text over a small fixture model.
void expressionText(const std::uint8_t *data, std::size_t size);
// The bytes as a record image, a field entry, a table stream and a model stream.
void recordStream(const std::uint8_t *data, std::size_t size);
// The bytes as a .TVQ record database file.
void tvqFile(const std::uint8_t *data, std::size_t size);
// The bytes as the XML text of the engine's sub-model definition, which then selects a
// sub-model of the fixture model.
void subModelDefinition(const std::uint8_t *data, std::size_t size);

} // namespace fuzzinputs
