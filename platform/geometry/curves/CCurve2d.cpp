#include "CCurve2d.h"

#include <cmath>

namespace vmk {

bool CCurve2d::Offset(double)
{
    // A curved piece such as a conic has no offset of its own kind.
    return false;
}

int CCurve2d::Monotonicity() const
{
    // Fine enough that a bend of a thousandth of the length shows.
    std::vector<CVec2> points{StartPoint()};
    Discretize(Length() * 1e-4, M_PI / 36, points);
    const CVec2 chord = EndPoint() - StartPoint();
    const double chordSq = chord.LengthSq();
    bool straight = true;
    int xTurns = 0, yTurns = 0;
    double lastDx = 0, lastDy = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CVec2 step = points[i] - points[i - 1];
        const CVec2 along = points[i] - points.front();
        // A closed curve is straight only when it has no length.
        straight = straight && (chordSq > 0 ? std::abs(chord.Cross(along)) <= 1e-12 * chordSq
                                            : along.LengthSq() == 0);
        xTurns += step.x * lastDx < 0;
        yTurns += step.y * lastDy < 0;
        if (step.x != 0)
            lastDx = step.x;
        if (step.y != 0)
            lastDy = step.y;
    }
    if (straight)
        return 2;
    return xTurns == 0 && yTurns == 0 ? 1 : 0;
}

} // namespace vmk
