// The interpreter's 2D curves and profiles: thin objects that answer a kind code and expose
// their data, that a profile outline is built from. They live in one header because they form
// one small class tree read through the kind codes.
#pragma once

#include "QvPlacement.h"

#include <array>
#include <memory>
#include <vector>

namespace Stepweave {

using Point2 = std::array<double, 2>;
using PointList2 = std::vector<Point2>;

// Kind codes, one numbering with the 3D objects.
enum QvKind : int {
    kLine2d = 0,
    kCircle2d = 1,
    kPolyline2d = 4,
    kTrimmedCurve2d = 5,
    kCompositeCurve2d = 6,
};

class IGeomObject2d
{
public:
    virtual ~IGeomObject2d() = default;
    virtual int type() const = 0;
};

class ICurve2d : public IGeomObject2d
{};

class IParametricCurve2d : public ICurve2d
{
public:
    virtual Point2 pointAt(double t) const = 0;
    virtual double signedDistance(const Point2 &p) const = 0;
};

class IBoundedCurve2d : public ICurve2d
{
public:
    virtual void appendPoints(PointList2 &points) const = 0;
    virtual void reverse() = 0;
    virtual Point2 startPoint() const = 0;
    virtual Point2 endPoint() const = 0;
};

// The read-only interfaces of the five kinds, through which a reader may walk a profile without
// knowing the classes. The classes are final, so calls through them are not dispatched.
class ILine2d : public IParametricCurve2d
{
public:
    virtual const Point2 &location() const = 0;
    virtual const Point2 &direction() const = 0;
};

class ICircle2d : public IParametricCurve2d
{
public:
    virtual const Point2 &centre() const = 0;
    virtual double radius() const = 0;
};

class IPolyline2d : public IBoundedCurve2d
{
public:
    virtual int pointCount() const = 0;
    virtual const Point2 &point(int i) const = 0;
};

class ICompositeCurve2d : public IBoundedCurve2d
{
public:
    virtual int segmentCount() const = 0;
    virtual const IBoundedCurve2d &segment(int i) const = 0;
};

class ITrimmedCurve2d : public IBoundedCurve2d
{
public:
    virtual const IParametricCurve2d &basisCurve() const = 0;
    virtual double startParameter() const = 0;
    virtual double endParameter() const = 0;
};

class QvLine2d final : public ILine2d
{
public:
    QvLine2d(const Point2 &location, const Point2 &direction);
    int type() const override { return kLine2d; }
    Point2 pointAt(double t) const override;
    double signedDistance(const Point2 &p) const override;
    const Point2 &location() const override { return m_location; }
    const Point2 &direction() const override { return m_direction; }

private:
    Point2 m_location;
    Point2 m_direction;
};

class QvCircle2d final : public ICircle2d
{
public:
    QvCircle2d(const Point2 &centre, double radius)
        : m_centre(centre)
        , m_radius(radius)
    {}
    int type() const override { return kCircle2d; }
    Point2 pointAt(double t) const override;
    double signedDistance(const Point2 &) const override { return 0.0; }
    const Point2 &centre() const override { return m_centre; }
    double radius() const override { return m_radius; }

private:
    Point2 m_centre;
    double m_radius;
};

class QvPolyline2d final : public IPolyline2d
{
public:
    explicit QvPolyline2d(PointList2 points)
        : m_points(std::move(points))
    {}
    int type() const override { return kPolyline2d; }
    void appendPoints(PointList2 &points) const override;
    void reverse() override;
    Point2 startPoint() const override { return m_points.front(); }
    Point2 endPoint() const override { return m_points.back(); }
    int pointCount() const override { return static_cast<int>(m_points.size()); }
    const Point2 &point(int i) const override { return m_points[static_cast<size_t>(i)]; }

private:
    PointList2 m_points;
};

class QvTrimmedCurve2d final : public ITrimmedCurve2d
{
public:
    QvTrimmedCurve2d(std::unique_ptr<IParametricCurve2d> basis, double start, double end)
        : m_basis(std::move(basis))
        , m_start(start)
        , m_end(end)
    {}
    int type() const override { return kTrimmedCurve2d; }
    // A line gives its two ends; a circle one point per 10 degrees at most, at least 2 pieces.
    void appendPoints(PointList2 &points) const override;
    void reverse() override { std::swap(m_start, m_end); }
    Point2 startPoint() const override { return m_basis->pointAt(m_start); }
    Point2 endPoint() const override { return m_basis->pointAt(m_end); }
    const IParametricCurve2d &basisCurve() const override { return *m_basis; }
    double startParameter() const override { return m_start; }
    double endParameter() const override { return m_end; }

private:
    std::unique_ptr<IParametricCurve2d> m_basis;
    double m_start;
    double m_end;
};

class QvCompositeCurve2d final : public ICompositeCurve2d
{
public:
    explicit QvCompositeCurve2d(std::vector<std::unique_ptr<IBoundedCurve2d>> segments)
        : m_segments(std::move(segments))
    {}
    int type() const override { return kCompositeCurve2d; }
    // Joins the segments end to start, reversing one that arrives end first; shared points
    // are written once.
    void appendPoints(PointList2 &points) const override;
    void reverse() override;
    Point2 startPoint() const override { return m_segments.front()->startPoint(); }
    Point2 endPoint() const override { return m_segments.back()->endPoint(); }
    int segmentCount() const override { return static_cast<int>(m_segments.size()); }
    const IBoundedCurve2d &segment(int i) const override
    {
        return *m_segments[static_cast<size_t>(i)];
    }

private:
    std::vector<std::unique_ptr<IBoundedCurve2d>> m_segments;
};

class IProfile2d
{
public:
    virtual ~IProfile2d() = default;
    virtual int curveCount() const = 0;
    virtual const IBoundedCurve2d &curve(int i) const = 0;
};

class IProfile3d
{
public:
    virtual ~IProfile3d() = default;
    virtual const QvPlacement &placement() const = 0;
    virtual const IProfile2d &profile() const = 0;
};

// A profile: its first curve is the outer outline, further curves are holes.
class QvProfile2d final : public IProfile2d
{
public:
    explicit QvProfile2d(std::vector<std::unique_ptr<IBoundedCurve2d>> curves)
        : m_curves(std::move(curves))
    {}
    int curveCount() const override { return static_cast<int>(m_curves.size()); }
    const IBoundedCurve2d &curve(int i) const override { return *m_curves[static_cast<size_t>(i)]; }

private:
    std::vector<std::unique_ptr<IBoundedCurve2d>> m_curves;
};

class QvProfile3d final : public IProfile3d
{
public:
    QvProfile3d(std::unique_ptr<QvPlacement> placement, std::unique_ptr<QvProfile2d> profile)
        : m_placement(std::move(placement))
        , m_profile(std::move(profile))
    {}
    const QvPlacement &placement() const override { return *m_placement; }
    const QvProfile2d &profile() const override { return *m_profile; }

private:
    std::unique_ptr<QvPlacement> m_placement;
    std::unique_ptr<QvProfile2d> m_profile;
};

std::unique_ptr<QvTrimmedCurve2d> makeArcAroundOrigin(const Point2 &a, const Point2 &b);
std::unique_ptr<QvTrimmedCurve2d> makeArc(const Point2 &centre, double radius, double start,
                                          double end);
std::unique_ptr<QvTrimmedCurve2d> makeSegment(const Point2 &a, const Point2 &b);
std::unique_ptr<QvPolyline2d> makePolyline(const PointList2 &points);

// Within 1e-4 in x and in y.
bool samePoint(const Point2 &a, const Point2 &b, double tolerance = 1e-4);

} // namespace Stepweave
