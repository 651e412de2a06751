// An attribute value or list element of the engine, read as the importer's values. Attribute
// and list-item handles take the same accessors, so both wrappers share this one base.
#pragma once

#include "engine/GIfcDispose.h"
#include "engine/GIfcValue.h"

#include <memory>
#include <string>

class GIfcEntity;
class GIfcList;
class GIfcObjectPool;

class GIfcValueHandle : public GIfcDispose
{
public:
    using GIfcDispose::GIfcDispose;

    // Engine value kind 0 to 6.
    int kind() const;
    // The text of a string value; empty for every other kind, enumerations included.
    std::string asText() const;
    // The text of an enumeration value as the engine spells it (".METRE."); empty otherwise.
    std::string enumerationText() const;
    // A real, or an integer read as a real (a real written "3" in the file is 3.0).
    double real() const;
    // The entity value as an object: pool's object when a pool is given, else a new one.
    std::shared_ptr<GIfcEntity> asObject(GIfcObjectPool *pool = nullptr) const;
    std::shared_ptr<GIfcList> asList() const;
    GIfcValue value() const;
};

class GIfcAttribute final : public GIfcValueHandle
{
public:
    using GIfcValueHandle::GIfcValueHandle;
};

class GIfcListItem final : public GIfcValueHandle
{
public:
    using GIfcValueHandle::GIfcValueHandle;
};
