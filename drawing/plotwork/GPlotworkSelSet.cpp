/*
 * Keeps a drawing's selection as a list of pointers to items the drawing owns plus a flag in each
 * item, changing both before it tells the drawing.
 */
#include "GPlotworkSelSet.h"

#include "GPlotwork.h"
#include "GPlotworkItem.h"

#include <algorithm>

GPlotworkItem *GPlotworkSelSet::item(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

int GPlotworkSelSet::indexOf(const GPlotworkItem *item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void GPlotworkSelSet::add(GPlotworkItem *item)
{
    // The flag stands in for a search of the list, so no item is listed twice.
    if (!item || item->owner() != m_owner || item->selected())
        return;
    m_items.push_back(item);
    item->setSelectedFlag(true);
    m_owner->doSelSetChanged();
}

void GPlotworkSelSet::remove(GPlotworkItem *item)
{
    const int index = indexOf(item);
    if (index >= 0)
        erase(index);
}

void GPlotworkSelSet::erase(int index)
{
    GPlotworkItem *target = item(index);
    if (!target)
        return;
    m_items.erase(m_items.begin() + index);
    target->setSelectedFlag(false);
    m_owner->doSelSetChanged();
}

void GPlotworkSelSet::clear()
{
    // Flags are dropped while the list still names the items; the drawing is told even when
    // nothing was selected.
    for (GPlotworkItem *item : m_items)
        item->setSelectedFlag(false);
    m_items.clear();
    m_owner->doSelSetChanged();
}
