#pragma once

#include "PlotworkGlobal.h"

#include <vector>

class GPlotwork;
class GPlotworkItem;

// The selected items of a drawing in the order they were selected.
class PLOTWORK_EXPORT GPlotworkSelSet
{
public:
    explicit GPlotworkSelSet(GPlotwork *owner)
        : m_owner(owner)
    {}

    int count() const { return int(m_items.size()); }
    // Null for an index out of range.
    GPlotworkItem *item(int index) const;
    // -1 for an item that is not selected.
    int indexOf(const GPlotworkItem *item) const;
    // Items of other drawings and items already selected are ignored.
    void add(GPlotworkItem *item);
    void remove(GPlotworkItem *item);
    // Nothing happens for an index out of range.
    void erase(int index);
    // Reports a change even when nothing was selected.
    void clear();

private:
    std::vector<GPlotworkItem *> m_items;
    GPlotwork *m_owner;
};
