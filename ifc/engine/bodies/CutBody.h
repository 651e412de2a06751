// One body being cut by a sequence of cutters. It stays a prism while cuts only replace a cap,
// becomes convex pieces while a convex body is cut by convex cutters, and otherwise is cut
// piece by piece with the general boolean operator, which is far quicker on small bodies.
#pragma once

#include "BodyList.h"
#include "ConvexPiece.h"

#include <optional>
#include <vector>

namespace vmk {
class CBooleanOperate;
}

namespace Stepweave {

// Whether the bodies' boxes meet (within 1e-4): bodies apart cannot cut each other.
bool boxesMeet(const vmk::CBody &a, const vmk::CBody &b);

class CutBody
{
public:
    explicit CutBody(const vmk::CBody &body);

    // Cuts the prism where the cut only replaces a cap; NotHandled leaves the cut to subtract.
    PrismBody::CutResult cutPrism(const vmk::CBody &cutter,
                                  const std::optional<std::vector<CutPlane>> &cutterPlanes);
    // Any other cut; false once nothing is left.
    bool subtract(const vmk::CBooleanOperate &booleans, const vmk::CBody &cutter,
                  const std::optional<std::vector<CutPlane>> &cutterPlanes);
    // Hands what is left over to `out`.
    void takeInto(BodyList &out);

private:
    // The prism or pieces as polyhedron bodies, when they differ from the original.
    void toParts();

    const vmk::CBody &m_original;
    std::optional<PrismBody> m_prism;
    bool m_prismCut = false;
    std::vector<ConvexPiece> m_pieces;
    double m_epsilon = 0.0;
    // Set once the general operator has been used.
    std::optional<BodyList> m_parts;
    bool m_empty = false;
};

} // namespace Stepweave
