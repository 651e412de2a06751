/*
 * Reads engine values through typed accessors that first check the value's kind and give an empty,
 * zero or null result when it does not fit. value() makes the same choice once and packs the
 * result into a GIfcValue, using the accessors for text, lists and objects.
 */
#include "engine/GIfcValueHandle.h"

#include "document/GIfcObjectPool.h"
#include "engine/EngineText.h"
#include "engine/GIfcList.h"
#include "objects/GIfcTypeRegistry.h"

int GIfcValueHandle::kind() const
{
    return IfcAttribute_GetType(m_handle);
}

namespace {

std::string engineText(StepweaveHandle handle)
{
    return readEngineText([handle](char *buffer, int capacity) {
        return IfcAttribute_AsStringN(handle, buffer, capacity);
    });
}

} // namespace

std::string GIfcValueHandle::asText() const
{
    // The kind is tested first because both kinds of text come through the same engine call;
    // without the test an enumeration would pass for a string.
    return kind() == STEPWEAVE_KIND_STRING ? engineText(m_handle) : std::string();
}

std::string GIfcValueHandle::enumerationText() const
{
    return kind() == STEPWEAVE_KIND_ENUMERATION ? engineText(m_handle) : std::string();
}

double GIfcValueHandle::real() const
{
    switch (kind()) {
    case STEPWEAVE_KIND_REAL:
        return IfcAttribute_AsDouble(m_handle);
    case STEPWEAVE_KIND_INTEGER:
        return IfcAttribute_AsInteger(m_handle);
    default:
        return 0.0;
    }
}

std::shared_ptr<GIfcEntity> GIfcValueHandle::asObject(GIfcObjectPool *pool) const
{
    if (kind() != STEPWEAVE_KIND_ENTITY)
        return nullptr;
    // This handle carries a reference of its own, which the pool or the new object takes over, so
    // it is not closed here.
    StepweaveHandle entity = IfcAttribute_AsEntity(m_handle);
    return pool ? pool->adopt(entity) : GIfcTypeRegistry::objectFromHandle(entity);
}

std::shared_ptr<GIfcList> GIfcValueHandle::asList() const
{
    if (kind() != STEPWEAVE_KIND_LIST)
        return nullptr;
    return GIfcList::adopt(IfcAttribute_AsList(m_handle));
}

GIfcValue GIfcValueHandle::value() const
{
    switch (kind()) {
    case STEPWEAVE_KIND_INTEGER:
        return GIfcValue::fromInteger(IfcAttribute_AsInteger(m_handle));
    case STEPWEAVE_KIND_REAL:
        return GIfcValue::fromReal(IfcAttribute_AsDouble(m_handle));
    case STEPWEAVE_KIND_STRING:
        return GIfcValue::fromText(asText());
    case STEPWEAVE_KIND_LIST:
        return GIfcValue::fromList(asList());
    case STEPWEAVE_KIND_ENTITY:
        // No pool is passed, so an entity read this way is a separate object from the pooled one
        // of the same number.
        return GIfcValue::fromObject(asObject());
    default:
        // Enumerations end here as well and give a null value; their text is had from
        // enumerationText() alone.
        return GIfcValue();
    }
}
