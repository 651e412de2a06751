// A list value of the engine.
#pragma once

#include "engine/GIfcDispose.h"

#include <memory>

class GIfcListItem;

class GIfcList final : public GIfcDispose
{
public:
    using GIfcDispose::GIfcDispose;
    // Wraps a handle carrying one reference; closes it when the wrapper cannot be made.
    static std::shared_ptr<GIfcList> adopt(StepweaveHandle handle);

    int count() const { return IfcList_GetCount(m_handle); }
    // An index outside the list gives an item whose kind is 0.
    std::shared_ptr<GIfcListItem> item(int index) const;
};
