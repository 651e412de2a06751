#include "Value.h"

#include "../schema/IfcTypes.h"
#include "../schema/NoCase.h"

namespace Stepweave {

const Value &Value::plain() const
{
    const Value *v = this;
    while (v->tag == ValueTag::Typed)
        v = &v->typed->inner;
    return *v;
}

const IfcBaseType *Value::declaredType() const
{
    return tag == ValueTag::Typed ? typed->type : nullptr;
}

ValueTag Value::kind() const
{
    const ValueTag t = plain().tag;
    return t == ValueTag::PendingEntity ? ValueTag::Entity : t;
}

int32_t Value::asInteger() const
{
    const Value &v = plain();
    return v.tag == ValueTag::Integer ? v.integer : 0;
}

double Value::asDouble() const
{
    const Value &v = plain();
    if (v.tag == ValueTag::Real)
        return v.real;
    return v.tag == ValueTag::Integer ? static_cast<double>(v.integer) : 0.0;
}

std::string_view Value::asString() const
{
    const Value &v = plain();
    if ((v.tag == ValueTag::String || v.tag == ValueTag::Enumeration) && v.text)
        return {v.text, v.count};
    return {};
}

IfcEntity *Value::asEntity() const
{
    const Value &v = plain();
    return v.tag == ValueTag::Entity ? v.entity : nullptr;
}

const Value *Value::asList() const
{
    const Value &v = plain();
    return v.tag == ValueTag::List ? &v : nullptr;
}

int measureKindOf(const IfcBaseType *declaredType)
{
    auto mapped = dynamic_cast<const IfcMappedType *>(declaredType);
    // Walks down defined types until a name of more than ten characters ends in MEASURE.
    for (int depth = 0; mapped && depth < 64; ++depth) {
        const std::string &name = mapped->name();
        if (name.size() > 10 &&
            equalsNoCase(std::string_view(name).substr(name.size() - 7), "MEASURE")) {
            if (equalsNoCase(name, "IFCLENGTHMEASURE"))
                return 1;
            if (equalsNoCase(name, "IFCAREAMEASURE"))
                return 2;
            if (equalsNoCase(name, "IFCMASSMEASURE"))
                return 3;
            return 0;
        }
        mapped = dynamic_cast<const IfcMappedType *>(mapped->underlying());
    }
    return 0;
}

} // namespace Stepweave
