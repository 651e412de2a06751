/*
 * Asks each element child for its bottom and takes the least. The call is virtual, so a nested
 * assembly answers from its own parts; the assembly's own bounds are not used.
 */
#include "objects/GIfcElementAssembly.h"

#include <algorithm>
#include <limits>

GIFC_DEFINE_NODE(IfcElementAssembly, 20015, GIfcElement)

double GIfcElementAssembly::bottomElevation() const
{
    double lowest = std::numeric_limits<double>::max();
    for (const auto &child : children())
        if (isA<GIfcElement>(child.get()))
            lowest = std::min(lowest, static_cast<const GIfcElement &>(*child).bottomElevation());
    return lowest;
}
