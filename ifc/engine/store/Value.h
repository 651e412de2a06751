// A parameter value of an instance. Values are plain 8-byte words placed in the document's
// arena; an entity's parameters and a list's items are arrays of them, an unset parameter ("$",
// "*") being a value of tag None. A real is its own double; every other kind is a negative NaN,
// which a real never holds, with a tag and a 48-bit payload (an integer, an instance number or
// an arena address). A text's length and a list's count sit in the arena in front of its bytes
// or items: a large file holds tens of millions of values.
#pragma once

#include <cstdint>
#include <string_view>

namespace Stepweave {

class IfcBaseType;
class IfcEntity;
class Value;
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

// The header in front of a text's bytes in the arena.
struct StoredText
{
    uint32_t length;
    const char *bytes() const { return reinterpret_cast<const char *>(this + 1); }
    std::string_view view() const { return {bytes(), length}; }
};

// The header in front of a list's items in the arena.
struct alignas(8) StoredList
{
    uint32_t count;
    const Value *items() const { return reinterpret_cast<const Value *>(this + 1); }
};

class Value
{
public:
    Value()
        : m_bits(boxed(ValueTag::None, 0))
    {}

    static Value integer(int32_t number)
    {
        return Value(boxed(ValueTag::Integer, static_cast<uint32_t>(number)));
    }
    // Every NaN becomes the one quiet NaN, which no other kind uses.
    static Value real(double number);
    // A String or Enumeration value; null text for the empty text.
    static Value text(ValueTag kind, const StoredText *text) { return pointing(kind, text); }
    // Null items for the empty list.
    static Value list(const StoredList *items) { return pointing(ValueTag::List, items); }
    // A reference; null for one that names no instance.
    static Value entity(IfcEntity *entity) { return pointing(ValueTag::Entity, entity); }
    static Value typed(const TypedValue *typed) { return pointing(ValueTag::Typed, typed); }
    static Value pendingEntity(int32_t id)
    {
        return Value(boxed(ValueTag::PendingEntity, static_cast<uint32_t>(id)));
    }

    // The stored kind: Typed and PendingEntity included.
    ValueTag tag() const
    {
        const uint64_t top = m_bits >> kPayloadBits;
        return top > kTagBase && top <= kTagBase + kLastTag
                   ? static_cast<ValueTag>(top - kTagBase - 1)
                   : ValueTag::Real;
    }
    // The number a waiting reference names.
    int32_t pendingId() const { return static_cast<int32_t>(static_cast<uint32_t>(m_bits)); }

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
    // The list value itself (of tag List), through typed wrappers; null for any other kind.
    const Value *asList() const;

    // A list value's items; 0 and null for any other value.
    uint32_t count() const;
    const Value *items() const;

private:
    static constexpr int kPayloadBits = 48;
    static constexpr uint64_t kPayloadMask = (uint64_t(1) << kPayloadBits) - 1;
    // The top 16 bits of a tagged value are kTagBase + tag + 1: negative NaNs, which the reals
    // never hold.
    static constexpr uint64_t kTagBase = 0xFFF0;
    static constexpr uint64_t kLastTag = static_cast<uint64_t>(ValueTag::PendingEntity) + 1;
    static constexpr uint64_t kQuietNaN = 0x7FF8000000000000u;

    explicit Value(uint64_t bits)
        : m_bits(bits)
    {}
    static constexpr uint64_t boxed(ValueTag tag, uint64_t payload)
    {
        return ((kTagBase + static_cast<uint64_t>(tag) + 1) << kPayloadBits) | payload;
    }
    static Value pointing(ValueTag tag, const void *address);
    const StoredList *storedList() const
    {
        return tag() == ValueTag::List ? address<StoredList>() : nullptr;
    }
    template<typename T>
    const T *address() const
    {
        return reinterpret_cast<const T *>(static_cast<uintptr_t>(m_bits & kPayloadMask));
    }

    uint64_t m_bits;
};

static_assert(sizeof(Value) == 8, "a value is one word");

inline uint32_t Value::count() const
{
    const StoredList *list = storedList();
    return list ? list->count : 0;
}

inline const Value *Value::items() const
{
    const StoredList *list = storedList();
    return list ? list->items() : nullptr;
}

struct TypedValue
{
    const IfcBaseType *type;
    Value inner;
};

// The measure kind of a declared type: 1 length, 2 area, 3 mass, 0 any other.
int measureKindOf(const IfcBaseType *declaredType);

} // namespace Stepweave
