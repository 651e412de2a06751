/*
 * Carries one body through a sequence of cuts, changing its form only when a cut demands it: first
 * a prism, then convex pieces, then separate bodies for the general operator. For each cutter
 * cutPrism comes first and subtract takes what it does not handle; takeInto ends the sequence.
 * Once separate bodies exist, the earlier forms are not used again. Cutting must stop when nothing
 * is left, because an empty list of pieces otherwise reads as an untouched original.
 */
#include "CutBody.h"

#include <bodies/CExtrudedBody.h>
#include <bodies/CPolyhedronBody.h>
#include <booleans/CBooleanOperate.h>
#include <objects/GeometryType.h>

namespace Stepweave {

bool boxesMeet(const vmk::CBody &a, const vmk::CBody &b)
{
    return a.Box().Intersects(b.Box(), 1e-4);
}

// Keeps a reference, so the body must outlive this object.
CutBody::CutBody(const vmk::CBody &body)
    : m_original(body)
{
    if (body.Type() == vmk::kExtrudedBodyType)
        m_prism = PrismBody::fromExtrudedBody(static_cast<const vmk::CExtrudedBody &>(body));
}

PrismBody::CutResult CutBody::cutPrism(const vmk::CBody &cutter,
                                       const std::optional<std::vector<CutPlane>> &cutterPlanes)
{
    if (!boxesMeet(m_original, cutter))
        return PrismBody::CutResult::Unchanged;
    if (!m_prism || !cutterPlanes)
        return PrismBody::CutResult::NotHandled;
    const PrismBody::CutResult result = m_prism->subtractConvex(*cutterPlanes);
    // Stays set once a cap was replaced, since a later cutter that misses does not bring the
    // original shape back.
    m_prismCut = m_prismCut || result == PrismBody::CutResult::Cut;
    m_empty = result == PrismBody::CutResult::Emptied;
    return result;
}

bool CutBody::subtract(const vmk::CBooleanOperate &booleans, const vmk::CBody &cutter,
                       const std::optional<std::vector<CutPlane>> &cutterPlanes)
{
    // The prism may already have new caps; planar cuts keep a convex prism convex, so it can still
    // become the first piece.
    if (m_prism && m_prism->isConvex() && cutterPlanes) {
        m_epsilon = m_prism->epsilon();
        vmk::CPolyhedronBody *whole = m_prism->toPolyhedronBody();
        m_pieces.push_back(ConvexPiece::fromBody(*whole));
        whole->Free();
        m_prism.reset();
    }
    if (!m_pieces.empty() && cutterPlanes) {
        subtractConvex(m_pieces, *cutterPlanes, m_epsilon);
        m_empty = m_pieces.empty();
        return !m_empty;
    }
    toParts();
    BodyList parts;
    for (vmk::CBody *part : *m_parts) {
        if (!boxesMeet(*part, cutter)) {
            // Cloned because clearing m_parts below frees the old bodies, whether they were cut or
            // not.
            parts.append(part->Clone());
            continue;
        }
        // A cut that fails leaves the part as it was.
        vmk::CBody *cut = booleans.Subtract(part, &cutter, 0);
        if (!cut)
            parts.append(part->Clone());
        else if (cut->IsEmpty())
            cut->Free();
        else
            parts.append(cut);
    }
    m_parts->clear();
    m_parts->takeAll(parts);
    m_empty = m_parts->empty();
    return !m_empty;
}

void CutBody::takeInto(BodyList &out)
{
    if (m_empty)
        return;
    // An untouched body is passed on as a copy of itself, not as a polyhedron.
    if (!m_parts && !m_prismCut && m_pieces.empty()) {
        out.append(m_original.Clone());
        return;
    }
    toParts();
    out.takeAll(*m_parts);
}

void CutBody::toParts()
{
    if (m_parts)
        return;
    m_parts.emplace();
    // Only a prism with a replaced cap differs from the original; an uncut one, or a body that
    // never was a prism, is cloned. With pieces present neither branch runs.
    if (m_prism && m_prismCut)
        m_parts->append(m_prism->toPolyhedronBody());
    else if (m_prism || m_pieces.empty())
        m_parts->append(m_original.Clone());
    m_prism.reset();
    // Each piece on its own: later cuts then meet small convex bodies.
    for (const ConvexPiece &piece : m_pieces)
        m_parts->append(bodyOfPieces({piece}, m_epsilon));
    m_pieces.clear();
}

} // namespace Stepweave
