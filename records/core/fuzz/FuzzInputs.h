// The entry points of the record framework's fuzz targets: each takes arbitrary bytes and must
// end with a result or a TVQException, never a crash or an unbounded allocation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzinputs {

// The bytes as a filter and an expression text over a small fixture model.
void expressionText(const std::uint8_t *data, std::size_t size);
// The bytes as a record image, a field entry, a table stream and a model stream.
void recordStream(const std::uint8_t *data, std::size_t size);

} // namespace fuzzinputs
