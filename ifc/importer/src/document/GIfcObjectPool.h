// One importer object per engine entity, by instance number: a definition named by several
// relations, or a property listed by several sets, is then made and read once.
#pragma once

#include <stepweave/Stepweave.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

class GIfcEntity;

class GIfcObjectPool
{
public:
    // The pool's object for the entity, taking over its reference (given back when the object
    // exists already); null for a null entity or one that makes no object.
    std::shared_ptr<GIfcEntity> adopt(StepweaveHandle entity);

private:
    std::unordered_map<int32_t, std::shared_ptr<GIfcEntity>> m_objects;
};
