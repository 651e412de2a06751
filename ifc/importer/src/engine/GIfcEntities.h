// An entity list of the engine.
#pragma once

#include "engine/GIfcDispose.h"

#include <memory>

class GIfcEntity;

class GIfcEntities final : public GIfcDispose
{
public:
    using GIfcDispose::GIfcDispose;

    int count() const { return IfcEntities_GetCount(m_handle); }
    // The importer object of the entity at index (below count); null without type name.
    std::shared_ptr<GIfcEntity> at(int index) const;
};
