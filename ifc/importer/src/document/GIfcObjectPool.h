// One importer object per engine entity, by instance number: a definition named by several
// relations, or a property listed by several sets, is then made and read once. Once kept, one
// object per content too: a file repeats the same property (name and value) and the same set
// over and over, and the conversion reads of a kept one nothing that tells equal ones apart.
#pragma once

#include <stepweave/Stepweave.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class GIfcEntity;

class GIfcObjectPool
{
public:
    // The pool's object for the entity, taking over its reference (given back when the object
    // exists already); null for a null entity or one that makes no object.
    std::shared_ptr<GIfcEntity> adopt(StepweaveHandle entity);
    // The first kept object of the same content (GIfcEntity::sharingKey) that was given here,
    // which then also stands for the object's instance number; the object itself when it is the
    // first or is never shared.
    std::shared_ptr<GIfcEntity> shared(std::shared_ptr<GIfcEntity> kept);

private:
    std::unordered_map<int32_t, std::shared_ptr<GIfcEntity>> m_objects;
    std::unordered_map<std::string, std::shared_ptr<GIfcEntity>> m_byContent;
};
