// The flagged attribute and list readers of IfcGeometryContext.
#include "IfcGeometryContext.h"

namespace Stepweave {

// True with a null out is possible: the attribute exists but names no entity, so callers have to
// test out as well as the result.
bool IfcGeometryContext::attributeEntity(IfcEntity *entity, Attr attribute, IfcEntity *&out)
{
    out = nullptr;
    const Value *parameter = attributeParameter(entity, attribute);
    if (!parameter)
        return false;
    out = valueEntity(*parameter);
    return true;
}

bool IfcGeometryContext::attributeInteger(IfcEntity *entity, Attr attribute, int32_t &out)
{
    const Value *value = attributeValue(entity, attribute);
    // Out is written on failure too, so no earlier value survives; only the result tells a stored
    // 0 from a missing value.
    out = value ? value->asInteger() : 0;
    return value != nullptr;
}

bool IfcGeometryContext::attributeDouble(IfcEntity *entity, Attr attribute, double &out)
{
    const Value *value = attributeValue(entity, attribute);
    out = value ? value->asDouble() : 0.0;
    return value != nullptr;
}

namespace {

// The item at the index, or null for a null list or an index outside it: with three items, 0 to 2
// pass while -1 and 3 give null. The pointer leads into the list's own items, so it must not
// outlive them.
const Value *listItem(const Value *list, int32_t index)
{
    return list && index >= 0 && static_cast<uint32_t>(index) < list->count()
               ? &list->items()[index]
               : nullptr;
}

} // namespace

bool IfcGeometryContext::listEntityAt(const Value *list, int32_t index, IfcEntity *&out)
{
    const Value *item = listItem(list, index);
    out = item ? valueEntity(*item) : nullptr;
    return item != nullptr;
}

bool IfcGeometryContext::listDoubleAt(const Value *list, int32_t index, double &out)
{
    const Value *item = listItem(list, index);
    out = item ? item->asDouble() : 0.0;
    return item != nullptr;
}

} // namespace Stepweave
