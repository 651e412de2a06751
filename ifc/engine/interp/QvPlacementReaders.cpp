// The primitive readers of QvGeometryContext: points, directions, placements, operators.
#include "../store/IfcDocument.h"
#include "EntityAccess.h"
#include "QvGeometryContext.h"
#include "VectorMath.h"

#include <cmath>

namespace Stepweave {

namespace {

// Divides by the length when it exceeds `limit`; a shorter vector is left as it is.
template<size_t N>
void normalizeAbove(std::array<double, N> &v, double limit)
{
    double squared = 0.0;
    for (double c : v)
        squared += c * c;
    const double length = std::sqrt(squared);
    // The strict test also keeps a zero vector from being divided by zero: it stays exactly zero,
    // and the placement readers below compare against zero to choose a default axis. (3, 4, 0) has
    // length 5 and becomes (0.6, 0.8, 0).
    if (length > limit) {
        for (double &c : v)
            c /= length;
    }
}

// x, y and z of a coordinate list; z (and y) `defaultZ` (0) when the list is shorter.
Vector3 readTriple(const Value *list, double defaultZ)
{
    // A null list gives the same result as an empty one, and entries past the third are ignored.
    // With defaultZ 0 the list (2, 5) reads as (2, 5, 0).
    Vector3 out{0.0, 0.0, defaultZ};
    const uint32_t n = list ? list->count() : 0;
    for (uint32_t i = 0; i < n && i < 3; ++i)
        out[i] = list->items()[i].asDouble();
    return out;
}

} // namespace

Vector3 QvGeometryContext::readPoint(IfcEntity *point) const
{
    Vector3 p = readTriple(attributeList(point, Attr::IfcCartesianPoint_Coordinates), 0.0);
    // Only points take the length scale; directions stay unitless. At a scale of 1000 the
    // coordinates (1.5, 2) become (1500, 2000, 0).
    for (double &c : p)
        c *= m_lengthScale;
    return p;
}

Vector3 QvGeometryContext::readDirection(IfcEntity *direction, double defaultZ) const
{
    Vector3 d = readTriple(attributeList(direction, Attr::IfcDirection_DirectionRatios), defaultZ);
    // defaultZ is already in place here, so a nonzero one takes part in the length: (1, 0) with
    // defaultZ 1 gives about (0.707, 0, 0.707).
    normalizeAbove(d, 1e-12);
    return d;
}

Vector3 QvGeometryContext::readVector(IfcEntity *vector) const
{
    Vector3 v = readDirection(attributeEntity(vector, Attr::IfcVector_Orientation));
    // The orientation is a unit vector, so the millimetre scale enters through the magnitude:
    // magnitude 2 at scale 1000 gives a vector 2000 long.
    const double magnitude = attributeReal(vector, Attr::IfcVector_Magnitude, 1.0) * m_lengthScale;
    for (double &c : v)
        c *= magnitude;
    return v;
}

QvPlacementPtr QvGeometryContext::readLocalPlacement(IfcEntity *placement, bool useCache)
{
    if (!isA(placement, "IfcLocalPlacement"))
        return nullptr;
    // The caller owns this record, but its parent pointer still leads into the cache, so the
    // record must not be used after the cached placements are gone.
    if (!useCache)
        return QvPlacementPtr(buildLocalPlacement(placement).release());
    const auto it = m_placementCache.find(placement);
    if (it != m_placementCache.end())
        return QvPlacementPtr(it->second.get(), QvPlacementRelease{false});
    // Building recurses into the parents, which are added to the same map and may rehash it. The
    // new entry is therefore emplaced afterwards instead of through the iterator found above.
    // Records are held by pointer, so a rehash leaves the parent links valid.
    std::unique_ptr<QvPlacement> built = buildLocalPlacement(placement);
    // A failed build is not cached; the next request for this placement tries again.
    if (!built)
        return nullptr;
    const QvPlacement *cached =
        m_placementCache.emplace(placement, std::move(built)).first->second.get();
    return QvPlacementPtr(cached, QvPlacementRelease{false});
}

std::unique_ptr<QvPlacement> QvGeometryContext::buildLocalPlacement(IfcEntity *placement)
{
    // A chain that comes back to a placement still being built, or one deeper than any real
    // model, has no placement anywhere along it. A parent that merely gives no record (one
    // without its relative placement) leaves its children relative to nothing.
    if (m_placementsInProgress.count(placement) ||
        m_placementsInProgress.size() >= QvPlacement::kMaxDepth) {
        // Null alone would look to the child like a parent that merely has no record, so the
        // refusal travels back through this flag.
        m_placementChainRefused = true;
        return nullptr;
    }
    m_placementsInProgress.insert(placement);
    IfcEntity *relativeTo = attributeEntity(placement, Attr::IfcLocalPlacement_PlacementRelTo);
    // Taking the raw pointer from the temporary is sound only because a cached read returns a
    // holder that does not delete.
    const QvPlacement *parent = relativeTo ? readLocalPlacement(relativeTo, true).get() : nullptr;
    m_placementsInProgress.erase(placement);
    // The flag is copied before it is reset, because the outermost build must still see it. For A
    // relative to B relative to A, the second visit to A sets the flag, B returns null with A
    // still in progress, and A then empties the set, clears the flag and returns null from its
    // copy.
    const bool refused = m_placementChainRefused;
    if (m_placementsInProgress.empty())
        m_placementChainRefused = false;
    if (refused)
        return nullptr;
    return readAxis2Placement(attributeEntity(placement, Attr::IfcLocalPlacement_RelativePlacement),
                              parent);
}

std::unique_ptr<QvPlacement> QvGeometryContext::readAxis2Placement(IfcEntity *placement,
                                                                   const QvPlacement *parent) const
{
    if (isA(placement, "IfcAxis2Placement3D"))
        return readAxis2Placement3D(placement, parent);
    if (!isA(placement, "IfcAxis2Placement2D"))
        return nullptr;
    const QvPlacement2d p = readAxis2Placement2D(placement);
    auto record = std::make_unique<QvPlacement>();
    record->parent = parent;
    // A 2D placement is lifted into the plane z = 0 with its z axis straight up.
    record->origin = {p.origin[0], p.origin[1], 0.0};
    record->xAxis = {p.xAxis[0], p.xAxis[1], 0.0};
    record->yAxis = {p.yAxis[0], p.yAxis[1], 0.0};
    record->zAxis = {0.0, 0.0, 1.0};
    // The 2D reader leaves in-plane directions no longer than about 1e-8 unscaled; this lower
    // limit brings those above 1e-12 to unit length as well.
    normalizeAbove(record->xAxis, 1e-12);
    normalizeAbove(record->yAxis, 1e-12);
    return record;
}

namespace {

// Either kind of axis placement may stand where the schema allows the select of both.
IfcEntity *refDirectionOf(IfcEntity *placement)
{
    return attributeEntity(placement, isA(placement, "IfcAxis2Placement3D")
                                          ? Attr::IfcAxis2Placement3D_RefDirection
                                          : Attr::IfcAxis2Placement2D_RefDirection);
}

} // namespace

std::unique_ptr<QvPlacement>
QvGeometryContext::readAxis2Placement3D(IfcEntity *placement, const QvPlacement *parent) const
{
    const Vector3 zero{0.0, 0.0, 0.0};
    IfcEntity *refDirection = refDirectionOf(placement);
    Vector3 r = refDirection ? readDirection(refDirection) : zero;
    // An absent direction and one with all ratios zero both end up here and take the default x
    // axis.
    if (r == zero)
        r = {1.0, 0.0, 0.0};
    IfcEntity *axis = attributeEntity(placement, Attr::IfcAxis2Placement3D_Axis);
    Vector3 a = axis ? readDirection(axis) : zero;
    // The default axis is Z, unless the reference direction is exactly Z. X is used then, since
    // the cross product below would vanish for parallel vectors.
    if (a == zero)
        a = r == Vector3{0.0, 0.0, 1.0} ? Vector3{1.0, 0.0, 0.0} : Vector3{0.0, 0.0, 1.0};
    // Axis cross reference direction, in this order, gives a right-handed frame: Z cross X is Y.
    const Vector3 y = cross(a, r);
    // A reference direction that is not perpendicular to the axis is projected into the plane
    // across it; a cosine of up to 0.005 is tolerated and the direction kept as written. For a =
    // (0, 0, 1) and r = (0.6, 0, 0.8), y is (0, 0.6, 0) and r becomes (0.6, 0, 0).
    if (std::fabs(dot(a, r)) > 0.005)
        r = cross(y, a);
    auto record = std::make_unique<QvPlacement>();
    record->parent = parent;
    record->origin = readPoint(attributeEntity(placement, Attr::IfcPlacement_Location));
    record->xAxis = r;
    record->yAxis = y;
    record->zAxis = a;
    // The cross products of vectors that are not perpendicular are shorter than one, so the axes
    // are normalized only now.
    normalizeAbove(record->xAxis, 1e-12);
    normalizeAbove(record->yAxis, 1e-12);
    normalizeAbove(record->zAxis, 1e-12);
    return record;
}

QvPlacement2d QvGeometryContext::readAxis2Placement2D(IfcEntity *placement) const
{
    IfcEntity *refDirection = refDirectionOf(placement);
    Vector3 r = refDirection ? readDirection(refDirection) : Vector3{0.0, 0.0, 0.0};
    // Only x and y count: a direction along z has no part in the plane and falls back to the x
    // axis.
    if (r[0] == 0.0 && r[1] == 0.0)
        r = {1.0, 0.0, 0.0};
    const Vector3 origin = readPoint(attributeEntity(placement, Attr::IfcPlacement_Location));
    QvPlacement2d out;
    out.origin[0] = origin[0];
    out.origin[1] = origin[1];
    std::array<double, 2> x{r[0], r[1]};
    // The y axis is x turned a quarter counterclockwise, so the frame is never mirrored: (0.6,
    // 0.8) gives (-0.8, 0.6).
    std::array<double, 2> y{-r[1], r[0]};
    const double limit = static_cast<double>(1e-8f);
    // The direction was normalized in three dimensions, so with a z part it is too short in the
    // plane: (3, 0, 4) arrives as (0.6, 0) and becomes (1, 0) here.
    normalizeAbove(x, limit);
    normalizeAbove(y, limit);
    out.xAxis[0] = x[0];
    out.xAxis[1] = x[1];
    out.yAxis[0] = y[0];
    out.yAxis[1] = y[1];
    return out;
}

void QvGeometryContext::readAxis1Placement(IfcEntity *placement, Vector3 &location,
                                           Vector3 &axis) const
{
    location = readPoint(attributeEntity(placement, Attr::IfcPlacement_Location));
    IfcEntity *direction = attributeEntity(placement, Attr::IfcAxis1Placement_Axis);
    axis = direction ? readDirection(direction) : Vector3{0.0, 0.0, 1.0};
}

// The scales multiply whole axis columns, so a rotated operator scales uniformly as well.
Matrix4 QvGeometryContext::readTransformationOperator(IfcEntity *op) const
{
    const Vector3 origin =
        readPoint(attributeEntity(op, Attr::IfcCartesianTransformationOperator_LocalOrigin));
    IfcEntity *axis1 = attributeEntity(op, Attr::IfcCartesianTransformationOperator_Axis1);
    IfcEntity *axis2 = attributeEntity(op, Attr::IfcCartesianTransformationOperator_Axis2);
    const Vector3 a1 = axis1 ? readDirection(axis1) : Vector3{1.0, 0.0, 0.0};
    const Vector3 a2 = axis2 ? readDirection(axis2) : Vector3{0.0, 1.0, 0.0};
    Vector3 a3{0.0, 0.0, 1.0};
    const double s = attributeReal(op, Attr::IfcCartesianTransformationOperator_Scale, 1.0);
    // Both further scales start from the first, so a uniform operator needs nothing more and a
    // non-uniform one falls back to it for a scale it does not give.
    double s2 = s;
    double s3 = s;
    // A 2D operator keeps Z as its third axis, still multiplied by the first scale.
    if (isA(op, "IfcCartesianTransformationOperator2D")) {
        if (isA(op, "IfcCartesianTransformationOperator2DnonUniform"))
            s2 = attributeReal(op, Attr::IfcCartesianTransformationOperator2DnonUniform_Scale2, s);
    } else {
        if (IfcEntity *axis3 =
                attributeEntity(op, Attr::IfcCartesianTransformationOperator3D_Axis3))
            a3 = readDirection(axis3);
        if (isA(op, "IfcCartesianTransformationOperator3DnonUniform")) {
            s2 = attributeReal(op, Attr::IfcCartesianTransformationOperator3DnonUniform_Scale2, s);
            s3 = attributeReal(op, Attr::IfcCartesianTransformationOperator3DnonUniform_Scale3, s);
        }
    }
    // The rows are written out one after another, with the axes as columns, as in
    // QvPlacement::ownMatrix. The origin is not scaled: with scale 2 and origin (1000, 0, 0), the
    // point (3, 0, 0) maps to (1006, 0, 0).
    return {a1[0] * s,  a2[0] * s2, a3[0] * s3, origin[0],  a1[1] * s,  a2[1] * s2,
            a3[1] * s3, origin[1],  a1[2] * s,  a2[2] * s2, a3[2] * s3, origin[2],
            0,          0,          0,          1};
}

} // namespace Stepweave
