// Makes importer objects from engine entities by their IFC type name.
#pragma once

#include <stepweave/Stepweave.h>

#include <memory>
#include <string>

class GIfcEntity;
struct GIfcTypeNode;

namespace GIfcTypeRegistry {

// The registered node of that exact IFC name (case-sensitive), null when none.
const GIfcTypeNode *findNode(const std::string &ifcName);

// A new object owning the entity's reference. An IFC type without a class of its own is a
// plain object, a plain type object or, for an element, its nearest registered element class
// (so subtypes such as IfcWallStandardCase keep their element behaviour); any other entity
// (an enumerated value, door lining properties) is a plain GIfcEntity. A registered node
// without a factory gives null.
std::shared_ptr<GIfcEntity> createObject(const std::string &typeName, StepweaveHandle entity);

// As createObject, the type name read from the entity; null (the reference given back) when
// the entity has no type name.
std::shared_ptr<GIfcEntity> objectFromHandle(StepweaveHandle entity);

} // namespace GIfcTypeRegistry
