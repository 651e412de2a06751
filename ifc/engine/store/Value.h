// A parameter value of an instance. Values are plain 16-byte records placed in the document's
// arena; an entity's parameters and a list's items are arrays of them, an unset parameter ("$",
// "*") being a record of tag None.
#pragma once

#include <cstdint>
#include <string_view>

namespace Stepweave {

class IfcBaseType;
class IfcEntity;
struct TypedValue;

enum class ValueTag : uint8_t {
    None = 0,
    Integer = 1,
    Real = 2,
    String = 3,
    List = 4,
    Entity = 5,
    Enumeration = 6,
    Typed = 7,
    // An entity reference still waiting for its instance; only seen while a file is read.
    PendingEntity = 8,
};

struct Value
{
    ValueTag tag = ValueTag::None;
    // The element count of a list or the byte length of a text.
    uint32_t count = 0;
    union {
        int32_t integer;
        double real;
        const char *text;
        const Value *items;
        IfcEntity *entity;
        const TypedValue *typed;
        int64_t pendingId;
    };

    Value()
        : integer(0)
    {}

    // The value a typed value wraps, through any number of wrappers; the value itself otherwise.
    const Value &plain() const;
    // The schema type a typed value was written with; null for every other value.
    const IfcBaseType *declaredType() const;

    // Kinds and conversions as the C interface reports them. The kind is the tag of the plain
    // value, a waiting reference being an entity: never Typed or PendingEntity.
    ValueTag kind() const;
    int32_t asInteger() const;
    double asDouble() const;
    std::string_view asString() const;
    IfcEntity *asEntity() const;
    const Value *asList() const;
};

struct TypedValue
{
    const IfcBaseType *type;
    Value inner;
};

// The measure kind of a declared type: 1 length, 2 area, 3 mass, 0 any other.
int measureKindOf(const IfcBaseType *declaredType);

} // namespace Stepweave
