#pragma once

#include "GPlotworkItem.h"

#include <bitset>
#include <initializer_list>
#include <limits>
#include <type_traits>

// A set of item kinds, one bit per value a kind's byte can take, so that a query asks each item
// in constant time. A query that filters by kinds takes the empty set for every kind.
class GVDITypeSet
{
public:
    GVDITypeSet() = default;
    // Not explicit: a brace list of kinds is a set, as in hitTest(p, tolerance, {vdiLine}).
    GVDITypeSet(std::initializer_list<EnVDIType> kinds)
    {
        for (const EnVDIType kind : kinds)
            insert(kind);
    }

    void insert(EnVDIType kind) { m_kinds.set(kind); }
    bool contains(EnVDIType kind) const { return m_kinds.test(kind); }
    bool isEmpty() const { return m_kinds.none(); }

private:
    std::bitset<std::numeric_limits<std::underlying_type_t<EnVDIType>>::max() + 1> m_kinds;
};
