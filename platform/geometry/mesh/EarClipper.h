#pragma once

#include <values/CVec2.h>

#include <array>
#include <vector>

namespace vmk {

// Triangulates a planar region given as an outer loop and holes (any orientation, no closing
// repeat). Holes are joined to the outer loop by bridges, then ears are cut off one by one;
// triangles come out anticlockwise, as indexes into the loops' points taken in order (first
// loop's points, then the next loop's, and so on). Collinear runs are cut without emitting
// slivers. Faces with many points keep to O(n^2) work.
class EarClipper
{
public:
    using Triangle = std::array<int, 3>;

    static std::vector<Triangle> Triangulate(const std::vector<std::vector<CVec2>> &loops);
};

} // namespace vmk
