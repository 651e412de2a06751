#pragma once

#include <string>
#include <string_view>

namespace Stepweave {

// The text of a schema source: "res://N" (at least 7 characters, prefix in any case) names the
// library's resource N of type "IFC"; any other name is a text file. A source that cannot be
// found gives an empty text.
std::string loadSchemaSource(const std::string &name);

// The library's embedded resource of a type ("IFC") and id; empty when there is none.
std::string_view resourceText(std::string_view type, int id);

} // namespace Stepweave
