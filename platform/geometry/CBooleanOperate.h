#pragma once

#include "CBox3.h"

#include <vector>

namespace vmk {

class CBody;
class CPolyhedronBody;
struct BspPolygon;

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

    // Points closer than this to a plane count as on it (model units); by default a
    // millionth of the operands' size.
    void SetDistEpsilon(double epsilon) { m_distEpsilon = epsilon; }
    double DistEpsilon() const { return m_distEpsilon; }
    bool IsChecked() const { return m_checked; }

    enum class Operation { Intersect, Subtract, Unite };

private:
    CPolyhedronBody *run(Operation operation, const CBody *first, const CBody *second) const;

    bool m_checked;
    double m_distEpsilon = 0.0;
};

} // namespace vmk
