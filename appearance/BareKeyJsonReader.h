#pragma once

#include <bson/bson.h>

#include <string>

namespace vmk {

// Reads the old written form of appearance files into a BSON document: JSON whose keys may
// stand without quotes ({ name: "Lib", instances: [ { id: "a" } ] }), with "{}" also standing
// for an empty list. Strings keep their escapes' meaning; numbers, true, false and null are
// kept as such. Nesting is bounded. False, with the document's content unspecified, on any
// text that is not one such object; failedAt then receives where the reading stopped.
bool ReadBareKeyJson(const std::string &text, bson_t *document, std::size_t *failedAt = nullptr);

} // namespace vmk
