// Makes a large exchange file from a sample: the sample's DATA section is repeated with its
// instance numbers shifted past the previous copy, until the file reaches a target size.
#pragma once

#include <cstddef>
#include <string>

namespace IfcReplicator {

// Empty when the text has no HEADER and DATA sections.
std::string replicate(const std::string &sample, size_t targetBytes);

} // namespace IfcReplicator
