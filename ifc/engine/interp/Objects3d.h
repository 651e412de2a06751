// The interpreter's 3D objects: an owning tree of extrusions, revolutions, polyhedral boundary
// representations, boolean combinations, groups and transformed objects, read through kind
// codes. One header for one small class tree.
#pragma once

#include "Curves2d.h"
#include "MatrixHelpers.h"

#include <memory>
#include <vector>

namespace Stepweave {

enum QvKind3d : int {
    kExtrusion3d = 7,
    kRevolution3d = 8,
    kPolyBrep3d = 9,
    kCsg3d = 10,
    kCompositeGeomObject3d = 11,
    kTransformedGeomObject3d = 12,
};

enum QvCsgOperation : int { kIntersection = 0, kDifference = 1, kUnion = 2 };

// Minimum x, y, z then maximum x, y, z; empty while min > max.
struct Box3
{
    Vector3 min{1e300, 1e300, 1e300};
    Vector3 max{-1e300, -1e300, -1e300};
    bool empty() const { return min[0] > max[0]; }
    void add(const Vector3 &p);
};

class IGeomObject3d
{
public:
    virtual ~IGeomObject3d() = default;
    virtual int type() const = 0;
    // Extends the box by the object's points under the matrix.
    virtual void addBounds(const Matrix4 &m, Box3 &box) const = 0;
};

// The read-only interfaces of the six kinds, through which a reader may walk a tree without
// knowing the classes. The classes are final, so calls through them are not dispatched.
class IExtrusion3d : public IGeomObject3d
{
public:
    virtual const IProfile3d &profile() const = 0;
    // The extrusion direction times the depth, in the profile's frame.
    virtual const Vector3 &extrusionVector() const = 0;
};

class IRevolution3d : public IGeomObject3d
{
public:
    virtual const QvPlacement &placement() const = 0;
    virtual const IProfile2d &profile() const = 0;
    virtual const Point2 &axisDirection() const = 0;
    virtual double startAngle() const = 0;
    // In radians.
    virtual double endAngle() const = 0;
};

class IPolyBrep3d : public IGeomObject3d
{
public:
    virtual int vertexCount() const = 0;
    virtual const Vector3 &vertex(int i) const = 0;
    virtual int cornerCount() const = 0;
    virtual int cornerVertex(int i) const = 0;
    virtual int loopCount() const = 0;
    virtual int loopSize(int i) const = 0;
    virtual int faceCount() const = 0;
    virtual int faceLoopCount(int i) const = 0;
};

class ICsg3d : public IGeomObject3d
{
public:
    virtual const IGeomObject3d &firstOperand() const = 0;
    virtual const IGeomObject3d &secondOperand() const = 0;
    // A QvCsgOperation.
    virtual int operation() const = 0;
};

class ICompositeGeomObject3d : public IGeomObject3d
{
public:
    virtual int childCount() const = 0;
    virtual const IGeomObject3d &child(int i) const = 0;
};

class ITransformedGeomObject3d : public IGeomObject3d
{
public:
    // Row-major.
    virtual const Matrix4 &matrix() const = 0;
    virtual const IGeomObject3d &child() const = 0;
};

class QvExtrusion3d final : public IExtrusion3d
{
public:
    QvExtrusion3d(std::unique_ptr<QvProfile3d> profile, const Vector3 &vector)
        : m_profile(std::move(profile))
        , m_vector(vector)
    {}
    int type() const override { return kExtrusion3d; }
    void addBounds(const Matrix4 &m, Box3 &box) const override;
    const QvProfile3d &profile() const override { return *m_profile; }
    const Vector3 &extrusionVector() const override { return m_vector; }

private:
    std::unique_ptr<QvProfile3d> m_profile;
    Vector3 m_vector;
};

class QvRevolution3d final : public IRevolution3d
{
public:
    QvRevolution3d(std::unique_ptr<QvPlacement> placement, std::unique_ptr<QvProfile2d> profile,
                   const Point2 &axis, double startAngle, double endAngle,
                   const Point2 &axisLocation = {0.0, 0.0})
        : m_placement(std::move(placement))
        , m_profile(std::move(profile))
        , m_axis(axis)
        , m_axisLocation(axisLocation)
        , m_startAngle(startAngle)
        , m_endAngle(endAngle)
    {}
    int type() const override { return kRevolution3d; }
    void addBounds(const Matrix4 &m, Box3 &box) const override;
    const QvPlacement &placement() const override { return *m_placement; }
    const QvProfile2d &profile() const override { return *m_profile; }
    const Point2 &axisDirection() const override { return m_axis; }
    // Where the axis passes through the profile's plane.
    const Point2 &axisLocation() const { return m_axisLocation; }
    double startAngle() const override { return m_startAngle; }
    double endAngle() const override { return m_endAngle; }

private:
    std::unique_ptr<QvPlacement> m_placement;
    std::unique_ptr<QvProfile2d> m_profile;
    Point2 m_axis;
    Point2 m_axisLocation;
    double m_startAngle;
    double m_endAngle;
};

class QvPolyBrep3d final : public IPolyBrep3d
{
public:
    // One point per corner in loop order; equal points (compared exactly) become one vertex.
    QvPolyBrep3d(const std::vector<Vector3> &corners, std::vector<int> loopSizes,
                 std::vector<int> faceLoopCounts);
    int type() const override { return kPolyBrep3d; }
    void addBounds(const Matrix4 &m, Box3 &box) const override;
    int vertexCount() const override { return static_cast<int>(m_vertices.size()); }
    const Vector3 &vertex(int i) const override { return m_vertices[static_cast<size_t>(i)]; }
    int cornerCount() const override { return static_cast<int>(m_cornerVertices.size()); }
    int cornerVertex(int i) const override { return m_cornerVertices[static_cast<size_t>(i)]; }
    int loopCount() const override { return static_cast<int>(m_loopSizes.size()); }
    int loopSize(int i) const override { return m_loopSizes[static_cast<size_t>(i)]; }
    int faceCount() const override { return static_cast<int>(m_faceLoopCounts.size()); }
    int faceLoopCount(int i) const override { return m_faceLoopCounts[static_cast<size_t>(i)]; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_cornerVertices;
    std::vector<int> m_loopSizes;
    std::vector<int> m_faceLoopCounts;
};

class QvCsg3d final : public ICsg3d
{
public:
    QvCsg3d(std::unique_ptr<IGeomObject3d> first, std::unique_ptr<IGeomObject3d> second,
            int operation)
        : m_first(std::move(first))
        , m_second(std::move(second))
        , m_operation(operation)
    {}
    int type() const override { return kCsg3d; }
    void addBounds(const Matrix4 &m, Box3 &box) const override;
    const IGeomObject3d &firstOperand() const override { return *m_first; }
    const IGeomObject3d &secondOperand() const override { return *m_second; }
    int operation() const override { return m_operation; }

private:
    std::unique_ptr<IGeomObject3d> m_first;
    std::unique_ptr<IGeomObject3d> m_second;
    int m_operation;
};

class QvCompositeGeomObject3d final : public ICompositeGeomObject3d
{
public:
    explicit QvCompositeGeomObject3d(std::vector<std::unique_ptr<IGeomObject3d>> children)
        : m_children(std::move(children))
    {}
    int type() const override { return kCompositeGeomObject3d; }
    void addBounds(const Matrix4 &m, Box3 &box) const override;
    int childCount() const override { return static_cast<int>(m_children.size()); }
    const IGeomObject3d &child(int i) const override { return *m_children[static_cast<size_t>(i)]; }

private:
    std::vector<std::unique_ptr<IGeomObject3d>> m_children;
};

// The parts as one object: null when there is none, the part itself when there is one, their
// composite otherwise.
std::unique_ptr<IGeomObject3d> combineParts(std::vector<std::unique_ptr<IGeomObject3d>> parts);

// Places a child; a shared child (a mapped representation in the context's cache) is not
// owned.
class QvTransformedGeomObject3d final : public ITransformedGeomObject3d
{
public:
    QvTransformedGeomObject3d(const Matrix4 &matrix, std::unique_ptr<IGeomObject3d> child);
    QvTransformedGeomObject3d(const Matrix4 &matrix, const IGeomObject3d *sharedChild);
    int type() const override { return kTransformedGeomObject3d; }
    void addBounds(const Matrix4 &m, Box3 &box) const override;
    const Matrix4 &matrix() const override { return m_matrix; }
    const IGeomObject3d &child() const override { return *m_child; }
    bool ownsChild() const { return m_owned != nullptr; }

private:
    Matrix4 m_matrix;
    std::unique_ptr<IGeomObject3d> m_owned;
    const IGeomObject3d *m_child;
};

Box3 boundsOf(const IGeomObject3d &object);

} // namespace Stepweave
