// A convex polyhedron as its outward faces, cut by planes. A convex body less a convex cutter is
// a few convex pieces, one beyond each cutter face that crosses it: plates with notches and
// holes cut this way exactly and quickly, without the general boolean operator.
#pragma once

#include "PrismBody.h"

#include <vector>

namespace vmk {
class CPolyhedronBody;
}

namespace Stepweave {

class ConvexPiece
{
public:
    // Where all of a piece lies with respect to a plane.
    enum class Side { Inside, Outside, Crossing };

    // The faces of a body of single-loop faces, which must be convex.
    static ConvexPiece fromBody(const vmk::CPolyhedronBody &body);

    Side sideOf(const CutPlane &plane, double epsilon) const;
    // Keeps the part on the inner side of the plane; false when nothing of volume is left.
    bool clip(const CutPlane &plane, double epsilon);
    // Appends the faces to the body, sharing its vertices.
    void addTo(vmk::CPolyhedronBody &body) const;

private:
    struct Face
    {
        std::vector<vmk::CVec3> points;
    };
    std::vector<Face> m_faces;
};

// Replaces the pieces by what is left of them outside the convex solid bounded by `planes`.
void subtractConvex(std::vector<ConvexPiece> &pieces, const std::vector<CutPlane> &planes,
                    double epsilon);
// One body of all pieces; null when there are none.
vmk::CPolyhedronBody *bodyOfPieces(const std::vector<ConvexPiece> &pieces, double epsilon);

} // namespace Stepweave
