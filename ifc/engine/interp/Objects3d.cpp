/*
 * Computes bounding boxes over the object tree and builds the nodes that need more than member
 * copies. A bounds call starts with the identity and an empty box; on the way down each
 * transformed node multiplies its matrix in on the right, and the leaves add their points to the
 * one shared box. The boxes may be larger than the shape but serve to size other geometry, such as
 * the solids that stand in for half spaces.
 */
#include "Objects3d.h"

#include "ExactPointIndex.h"

#include <algorithm>
#include <cmath>

namespace Stepweave {

namespace {

// The shift is added in the profile's own frame, before m, so an extrusion vector turns with its
// profile.
void addProfile(const QvProfile2d &profile, const Matrix4 &m, const Vector3 &shift, Box3 &box)
{
    for (int c = 0; c < profile.curveCount(); ++c) {
        PointList2 points;
        profile.curve(c).appendPoints(points);
        for (const Point2 &p : points)
            box.add(transformPoint(m, {p[0] + shift[0], p[1] + shift[1], shift[2]}));
    }
}

} // namespace

void Box3::add(const Vector3 &p)
{
    // The initial limits of 1e300 and -1e300 lose to ordinary coordinates, so the first point sets
    // both min and max.
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], p[i]);
        max[i] = std::max(max[i], p[i]);
    }
}

void QvExtrusion3d::addBounds(const Matrix4 &m, Box3 &box) const
{
    Matrix4 placed;
    multiplyMatrix(m, placed, m_profile->placement().ownMatrix());
    // Points between the two end faces lie on straight lines joining them, so the ends alone bound
    // the extrusion.
    addProfile(m_profile->profile(), placed, {0, 0, 0}, box);
    addProfile(m_profile->profile(), placed, m_vector, box);
}

// The swept profile reaches at most its distance from the axis in every direction.
void QvRevolution3d::addBounds(const Matrix4 &m, Box3 &box) const
{
    // Every point of the profile stays on a sphere about the axis location as it turns.
    Matrix4 placed;
    multiplyMatrix(m, placed, m_placement->ownMatrix());
    const Point2 &c = m_axisLocation;
    // The start and end angles play no part, so a partial turn gets the box of a full one. With
    // the axis location at (2, 0) and the farthest point 5 away, the cube runs from (-3, -5, -5)
    // to (7, 5, 5) before placing.
    double reach = 0.0;
    for (int i = 0; i < m_profile->curveCount(); ++i) {
        PointList2 points;
        m_profile->curve(i).appendPoints(points);
        for (const Point2 &p : points)
            reach = std::max(reach, std::hypot(p[0] - c[0], p[1] - c[1]));
    }
    for (const double x : {-reach, reach}) {
        for (const double y : {-reach, reach}) {
            for (const double z : {-reach, reach})
                box.add(transformPoint(placed, {c[0] + x, c[1] + y, z}));
        }
    }
}

QvPolyBrep3d::QvPolyBrep3d(const std::vector<Vector3> &corners, std::vector<int> loopSizes,
                           std::vector<int> faceLoopCounts)
    : m_loopSizes(std::move(loopSizes))
    , m_faceLoopCounts(std::move(faceLoopCounts))
{
    // Appends each new point to m_vertices and records one vertex index per corner. Two triangles
    // sharing an edge have 6 corners but 4 vertices.
    ExactPointIndex index(corners.size());
    m_cornerVertices.reserve(corners.size());
    for (const Vector3 &p : corners)
        m_cornerVertices.push_back(index.findOrAdd(p, m_vertices));
}

void QvPolyBrep3d::addBounds(const Matrix4 &m, Box3 &box) const
{
    for (const Vector3 &v : m_vertices)
        box.add(transformPoint(m, v));
}

void QvCsg3d::addBounds(const Matrix4 &m, Box3 &box) const
{
    // A difference or intersection stays within its first operand.
    m_first->addBounds(m, box);
    if (m_operation == kUnion)
        m_second->addBounds(m, box);
}

void QvCompositeGeomObject3d::addBounds(const Matrix4 &m, Box3 &box) const
{
    for (const auto &child : m_children)
        child->addBounds(m, box);
}

// m_child reads m_owned, not the moved-from parameter, and relies on m_owned being declared, and
// so initialised, before it.
QvTransformedGeomObject3d::QvTransformedGeomObject3d(const Matrix4 &matrix,
                                                     std::unique_ptr<IGeomObject3d> child)
    : m_matrix(matrix)
    , m_owned(std::move(child))
    , m_child(m_owned.get())
{}

// m_owned stays null here, so the caller must keep the shared child alive as long as this object.
QvTransformedGeomObject3d::QvTransformedGeomObject3d(const Matrix4 &matrix,
                                                     const IGeomObject3d *sharedChild)
    : m_matrix(matrix)
    , m_child(sharedChild)
{}

void QvTransformedGeomObject3d::addBounds(const Matrix4 &m, Box3 &box) const
{
    Matrix4 combined;
    // The node's own matrix is on the right: the child's points pass through it first and through
    // the outer matrix after.
    multiplyMatrix(m, combined, m_matrix);
    m_child->addBounds(combined, box);
}

Box3 boundsOf(const IGeomObject3d &object)
{
    // Stays empty when the object adds no point; callers check empty() before using the limits.
    Box3 box;
    object.addBounds(identityMatrix(), box);
    return box;
}

std::unique_ptr<IGeomObject3d> combineParts(std::vector<std::unique_ptr<IGeomObject3d>> parts)
{
    if (parts.empty())
        return nullptr;
    if (parts.size() == 1)
        return std::move(parts.front());
    return std::make_unique<QvCompositeGeomObject3d>(std::move(parts));
}

} // namespace Stepweave
