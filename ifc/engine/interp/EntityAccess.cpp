#include "EntityAccess.h"

#include "../schema/IfcEntityDef.h"
#include "../store/IfcDocument.h"

namespace Stepweave {

const Value *attributeValue(IfcEntity *entity, std::string_view name)
{
    if (!entity || !entity->definition())
        return nullptr;
    entity->document()->parseEntity(entity);
    const IfcAttributeDef *attribute = entity->definition()->findAttribute(name);
    const Value *value = attribute ? entity->parameter(attribute->index) : nullptr;
    return value && value->kind() != 0 ? value : nullptr;
}

IfcEntity *valueEntity(const Value &value)
{
    IfcEntity *entity = value.asEntity();
    if (entity)
        entity->document()->parseEntity(entity);
    return entity;
}

IfcEntity *attributeEntity(IfcEntity *entity, std::string_view name)
{
    const Value *value = attributeValue(entity, name);
    return value ? valueEntity(*value) : nullptr;
}

const Value *attributeList(IfcEntity *entity, std::string_view name)
{
    const Value *value = attributeValue(entity, name);
    return value ? value->asList() : nullptr;
}

double attributeReal(IfcEntity *entity, std::string_view name, double fallback)
{
    const Value *value = attributeValue(entity, name);
    const int kind = value ? value->kind() : 0;
    return kind == 1 || kind == 2 ? value->asDouble() : fallback;
}

std::string_view attributeText(IfcEntity *entity, std::string_view name)
{
    const Value *value = attributeValue(entity, name);
    return value ? value->asString() : std::string_view();
}

bool isA(const IfcEntity *entity, std::string_view type)
{
    return entity && entity->instanceOf(type);
}

} // namespace Stepweave
