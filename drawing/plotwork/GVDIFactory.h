#pragma once

#include "GPlotworkItem.h"

#include <memory>

// Makes the items of each kind the stream holds.
class PLOTWORK_EXPORT GVDIFactory
{
public:
    // Null for a kind without a factory.
    static std::unique_ptr<GPlotworkItem> createItem(int kind, int id, GPlotwork *owner, int color);
    // The highest display level of the registered kinds; items paint in rising levels.
    static constexpr int MaxDisplayLevel = 3;
};
