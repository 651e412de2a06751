#pragma once

#include <values/CVec2.h>

#include <vector>

struct FT_Outline_;

namespace vmk {

class CCoedgeList;

// Turns a FreeType outline into closed loops of lines and quadratic curves run against the
// font's point order, so that TrueType's clockwise outer contours come out anticlockwise.
// Cubic pieces (CFF fonts) are approximated by quadratic ones.
class OutlineDecomposer
{
public:
    // Appends one new loop per contour, a piece for every pair of neighbouring points (a
    // repeated point gives a line of no length); false when FreeType refuses the outline.
    static bool decompose(const FT_Outline_ &outline, std::vector<CCoedgeList *> &loops);
};

} // namespace vmk
