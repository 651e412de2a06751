/*
 * Defines the records from which the package tables are filled. Classes derived from Entity get an
 * id and a registered handle on construction, and refer to each other by raw pointers that the
 * database writers turn into ids. Properties, quantities, cost links and body instances have no
 * identity of their own and live by value in their owner's vectors. Field defaults are what gets
 * written for anything never set.
 */
#pragma once

// The entity records of the in-memory model. They are plain data filled by the write calls and
// read by the package writers, so they share one header.

#include "Entity.h"
#include "PropertyLabels.h"

#include <array>
#include <string>
#include <vector>

namespace ikat {

using Matrix4 = std::array<double, 16>;

// Used by elements and EDOs alike. Its names sit in the label, so properties can share one.
struct EntityProperty
{
    // Pooled by the model: never null.
    const PropertyLabel *label = nullptr;
    int32_t valueType = 0;
    std::u16string value;
    std::u16string displayValue; // EDOs only
    bool isDisplay = false;
    int32_t orderNum = 0;
};

struct QuantityRecord
{
    std::u16string code;
    std::u16string description;
    double quantity = 0;
    std::u16string unit;
    int32_t quantityType = 0; // kept in memory only
    std::u16string expression;
};

// One placed use of a stored body.
struct BodyInstance
{
    // The fields take 8 + 4 + 128 = 140 bytes, matching geo::kInstanceSize, but the struct itself
    // may be padded, so it should not be copied to a file as one block.
    uint64_t offset = 0;
    int32_t length = 0;
    // Starts as all zeros, not as the identity.
    Matrix4 matrix{};
};

class FloorGroup : public Entity
{
public:
    // entityAs<T> looks a handle up by T::Kind and then casts to T, so the constant must be unique
    // to its class.
    static constexpr EntityKind Kind = EntityKind::FloorGroup;
    FloorGroup()
        : Entity(Kind)
    {}

    FloorGroup *parent = nullptr;
    std::u16string name;
};

class Floor : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::Floor;
    Floor()
        : Entity(Kind)
    {}

    std::u16string name;
    FloorGroup *group = nullptr;
    int32_t floorIndex = 0;
    double structuralElevation = 0;
    double architecturalElevation = 0;
    double height = 0;
    bool isFirstFloor = false;
};

class SourceFile : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::SourceFile;
    SourceFile()
        : Entity(Kind)
    {}

    std::u16string name;
};

class Cost : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::Cost;
    Cost()
        : Entity(Kind)
    {}

    Cost *parent = nullptr;
    int32_t type = 0;
    std::u16string code;
    std::u16string name;
    std::u16string unit;
    std::u16string spec;
    double rate = 0;
    double coefficient = 0;
    double usage = 0;
    SourceFile *sourceFile = nullptr;
};

class EDO : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::EDO;
    EDO()
        : Entity(Kind)
    {}

    EDO *parent = nullptr;
    std::u16string name;
    std::u16string modelKey;
    // Decides the trade the EDO is grouped under, through Catalogue::tradeOfElementType.
    int32_t elementType = 0;
    Floor *floor = nullptr;
    std::vector<EntityProperty> properties;
    // Written with QUANTITY_TYPE 0, and secondQuantities with 1.
    std::vector<QuantityRecord> firstQuantities;
    std::vector<QuantityRecord> secondQuantities;
    std::vector<BodyInstance> instances;
    SourceFile *sourceFile = nullptr;
};

struct CostLink
{
    // Must be set before the model is written, as its id is read without a null test.
    Cost *cost = nullptr;
    std::u16string quantityExpression;
};

class Element : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::Element;
    Element()
        : Entity(Kind)
    {}

    std::u16string name;
    std::u16string modelKey;
    int32_t elementType = 0;
    std::vector<CostLink> costLinks;
    // Not owned: the model holds the EDOs. Null entries are not allowed.
    std::vector<EDO *> edos;
    std::vector<EntityProperty> properties;
    Floor *floor = nullptr;
    SourceFile *sourceFile = nullptr;
};

// One rebar record; the field names are those of the package columns.
class Bar : public Entity
{
public:
    static constexpr EntityKind Kind = EntityKind::Bar;
    Bar()
        : Entity(Kind)
    {}

    EDO *edo = nullptr;
    std::u16string bar_num;
    int32_t level = 0;
    double bar_diam = 0;
    std::u16string expr;
    std::u16string formula;
    int32_t length = 0;
    int32_t count = 0;
    std::u16string count_expr;
    int32_t joint = 0;
    std::u16string joint_expr;
    double wastage = 0;
    bool is_hoop = false;
    std::u16string params;
    std::u16string scpj;
    std::u16string amount_info;
    int32_t type = 0;
    int32_t bar_lb = 0;
    bool is_nmbar = false;
    double unit_weight = 0;
    double total_weight = 0;
    std::u16string expr_explain;
    int32_t joint_type = 0;
    // A number, despite its name, and bound as one.
    uint64_t bar_pic_filename = 0;
    SourceFile *sourceFile = nullptr;
};

// The id of a referenced entity, 0 for none.
inline uint64_t idOf(const Entity *entity)
{
    // Lets the writers store an optional link without testing it first.
    return entity ? entity->id : 0;
}

} // namespace ikat
