#pragma once

#include "MatterbankGlobal.h"

#include <bson/bson.h>

#include <string>

namespace vmk {

// The written form of appearance files, on one line: "{ key: value, ... }" with bare keys,
// "[ value, ... ]" for lists, "{}" for an object or list without members, texts in double
// quotes. A key that would not read back bare (empty, or holding other than letters, digits,
// '_' and '$') is quoted; a double quote or backslash in a text is escaped. Library objects
// hold only texts, objects and lists.
MATTERBANK_EXPORT std::string WriteBareKeyJson(const bson_t &document);

} // namespace vmk
