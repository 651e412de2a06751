// Reading attributes of the document's entities for the geometry interpreter: an attribute the
// entity's type does not have (it is not the declaring entity or a subtype) or the instance leaves
// unset counts as absent.
#pragma once

#include "../store/IfcEntity.h"
#include "../store/Value.h"
#include "InterpreterAttributes.h"

#include <string>
#include <string_view>

namespace Stepweave {

// The attribute's parameter, unset or not; null when the entity's type does not have it.
const Value *attributeParameter(IfcEntity *entity, Attr attribute);
// The value of the attribute, or null when absent.
const Value *attributeValue(IfcEntity *entity, Attr attribute);
// The entity the attribute refers to, parsed, or null.
IfcEntity *attributeEntity(IfcEntity *entity, Attr attribute);
// The list the attribute holds, or null.
const Value *attributeList(IfcEntity *entity, Attr attribute);
// The real (or integer) of the attribute; `fallback` when absent or of another kind.
double attributeReal(IfcEntity *entity, Attr attribute, double fallback);
std::string_view attributeText(IfcEntity *entity, Attr attribute);
// The entity a value refers to, parsed, or null.
IfcEntity *valueEntity(const Value &value);
// The entity is a T: its type is T or one of T's subtypes (case ignored).
bool isA(const IfcEntity *entity, std::string_view type);
// "#<instance number> <type>", as a message names an entity.
std::string entityLabel(const IfcEntity *entity);

} // namespace Stepweave
