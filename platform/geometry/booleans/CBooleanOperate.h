#pragma once

#include <booleans/BodyProbes.h>
#include <values/CBox3.h>

#include <vector>

namespace vmk {

class CBody;
class CCoedgeList;
class CCurve3d;
class CLine3d;
class CPlane;
class CPolyhedronBody;

// Boolean operations on solids. Each answers a new closed, consistently oriented polyhedron
// body that the caller frees: an empty body (no faces) when the result has no volume, and null
// when the operation fails (an operand without a closed surface, or a case too degenerate to
// decide). Operands whose boxes do not meet are answered without any cutting, and only the
// faces near the other operand are cut.
class CBooleanOperate
{
public:
    explicit CBooleanOperate(bool checked = true)
        : m_checked(checked)
    {}

    CPolyhedronBody *Intersect(const CBody *first, const CBody *second, int flags = 0) const;
    CPolyhedronBody *Subtract(const CBody *first, const CBody *second, int flags = 0) const;
    CPolyhedronBody *Unite(const CBody *first, const CBody *second, int flags = 0) const;

    // The part of an open surface (a shell) inside the solid, as an open polyhedron body; null
    // when either is missing. The mode is kept for callers that pass it (1).
    CPolyhedronBody *ShellIntersectBody(const CBody *shell, const CBody *body, int mode = 1) const;

    // Where the curve passes through the body's surface, ordered along the curve (appended to
    // hits); answers how many were found. A boundary body's faces that have collapsed to a line
    // are passed over (so are they for lines).
    int Intersect(const CCurve3d *curve, const CBody *body,
                  std::vector<CCurveBodyIntersection> &hits) const;
    // Where the straight line meets the body's surface, with the face, edge or vertex met
    // within DistEpsilon (see LineBodyHits); the parameter runs from 0 at the line's start to 1
    // at its end. Answers how many were found.
    int Intersect(const CLine3d *line, const CBody *body, std::vector<CLineBodyHit> &hits) const;
    // The body's section by the plane as closed chains of lines in the plane's coordinates
    // (appended to loops, which the caller frees); false when the section does not close.
    bool SplitBody(const CBody *body, const CPlane &plane, std::vector<CCoedgeList *> &loops) const;

    // Points closer than this to a plane count as on it (model units); by default a
    // millionth of the operands' size.
    void SetDistEpsilon(double epsilon) { m_distEpsilon = epsilon; }
    double DistEpsilon() const { return m_distEpsilon; }
    bool IsChecked() const { return m_checked; }

    enum class Operation { Intersect, Subtract, Unite };

private:
    CPolyhedronBody *run(Operation operation, const CBody *first, const CBody *second) const;
    double epsilonFor(const CBox3 &box) const;

    bool m_checked;
    double m_distEpsilon = 0.0;
};

} // namespace vmk
