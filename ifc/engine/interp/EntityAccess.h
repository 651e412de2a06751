// Reading attributes of the document's entities by name, for the geometry interpreter: an
// attribute the type lacks or the instance leaves unset counts as absent.
#pragma once

#include "../store/IfcEntity.h"
#include "../store/Value.h"

#include <string_view>

namespace Stepweave {

// The value of a named attribute, or null when absent.
const Value *attributeValue(IfcEntity *entity, std::string_view name);
// The entity a named attribute refers to, parsed, or null.
IfcEntity *attributeEntity(IfcEntity *entity, std::string_view name);
// The list a named attribute holds, or null.
const Value *attributeList(IfcEntity *entity, std::string_view name);
// The real (or integer) of a named attribute; `fallback` when absent or of another kind.
double attributeReal(IfcEntity *entity, std::string_view name, double fallback);
std::string_view attributeText(IfcEntity *entity, std::string_view name);
// The entity a value refers to, parsed, or null.
IfcEntity *valueEntity(const Value &value);
// The entity is a T: its type is T or one of T's subtypes (case ignored).
bool isA(const IfcEntity *entity, std::string_view type);

} // namespace Stepweave
