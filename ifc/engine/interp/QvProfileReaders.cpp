// Profile interpretation of QvGeometryContext: profile definitions into outlines with holes.
#include "EntityAccess.h"
#include "QvGeometryContext.h"

#include <cmath>
#include <optional>

namespace Stepweave {

namespace {

constexpr double kPi = 3.141592653589793;

// The candidate that joins E, found by its start or its end point; it is marked taken.
IBoundedCurve2d *takeJoiningCurve(CurveList &candidates, std::vector<bool> &taken,
                                  const Point2 &end, double tolerance, bool &byEnd)
{
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (taken[i])
            continue;
        for (const bool atEnd : {false, true}) {
            const Point2 p = atEnd ? candidates[i]->endPoint() : candidates[i]->startPoint();
            if (samePoint(p, end, tolerance)) {
                taken[i] = true;
                byEnd = atEnd;
                return candidates[i].get();
            }
        }
    }
    return nullptr;
}

// Reorders pieces into a chain from the first one; pieces that never join are left out.
void chainCurves(CurveList &curves)
{
    CurveList candidates = std::move(curves);
    curves.clear();
    std::vector<bool> taken(candidates.size(), false);
    taken[0] = true;
    std::vector<IBoundedCurve2d *> order{candidates[0].get()};
    for (;;) {
        bool byEnd = false;
        const Point2 end = order.back()->endPoint();
        IBoundedCurve2d *next = takeJoiningCurve(candidates, taken, end, 1e-4, byEnd);
        if (!next)
            next = takeJoiningCurve(candidates, taken, end, 0.01, byEnd);
        if (!next)
            break;
        if (byEnd)
            next->reverse();
        order.push_back(next);
    }
    for (IBoundedCurve2d *curve : order) {
        for (auto &candidate : candidates) {
            if (candidate.get() == curve)
                curves.push_back(std::move(candidate));
        }
    }
}

bool closedInOrder(const CurveList &curves)
{
    if (!samePoint(curves.back()->endPoint(), curves.front()->startPoint()))
        return false;
    for (size_t i = 1; i < curves.size(); ++i) {
        if (!samePoint(curves[i]->startPoint(), curves[i - 1]->endPoint()))
            return false;
    }
    return true;
}

void transformPoints(const std::optional<QvPlacement2d> &placement, PointList2 &points)
{
    if (!placement)
        return;
    const QvPlacement2d &p = *placement;
    for (Point2 &pt : points) {
        const Point2 in = pt;
        pt = {p.origin[0] + in[0] * p.xAxis[0] + in[1] * p.yAxis[0],
              p.origin[1] + in[0] * p.xAxis[1] + in[1] * p.yAxis[1]};
    }
}

// An I section whose top flange may differ from the bottom one, centred on its bounding box.
PointList2 iShape(double bottomHalfWidth, double topHalfWidth, double halfDepth, double halfWeb,
                  double bottomFlange, double topFlange)
{
    const double W = bottomHalfWidth;
    const double V = topHalfWidth;
    const double D = halfDepth;
    const double t = halfWeb;
    const double eb = D - bottomFlange;
    const double et = D - topFlange;
    return {{-W, -D}, {W, -D},  {W, -eb}, {t, -eb},  {t, et},   {V, et}, {V, D},
            {-V, D},  {-V, et}, {-t, et}, {-t, -eb}, {-W, -eb}, {-W, -D}};
}

PointList2 rectangle(double a, double b)
{
    return {{-a, -b}, {a, -b}, {a, b}, {-a, b}, {-a, -b}};
}

} // namespace

std::unique_ptr<QvProfile2d> QvGeometryContext::interpretProfile(IfcEntity *profile) const
{
    CurveList curves;
    if (isA(profile, "IfcArbitraryClosedProfileDef")) {
        if (!readClosedCurve(attributeEntity(profile, "OuterCurve"), curves))
            return nullptr;
        // Voids keep their holes, each its own outline after the outer one.
        if (const Value *inner = attributeList(profile, "InnerCurves")) {
            for (uint32_t i = 0; i < inner->count; ++i)
                readClosedCurve(valueEntity(inner->items[i]), curves);
        }
    } else if (!isA(profile, "IfcParameterizedProfileDef") ||
               !interpretParameterizedProfile(profile, curves)) {
        return nullptr;
    }
    if (curves.empty())
        return nullptr;
    return std::make_unique<QvProfile2d>(std::move(curves));
}

bool QvGeometryContext::readClosedCurve(IfcEntity *curve, CurveList &out) const
{
    CurveList pieces;
    appendCurve(curve, pieces, nullptr, nullptr, false, true, false, 0);
    if (pieces.empty())
        return false;
    if (pieces.size() == 1) {
        out.push_back(std::move(pieces.front()));
        return true;
    }
    if (!closedInOrder(pieces))
        chainCurves(pieces);
    out.push_back(std::make_unique<QvCompositeCurve2d>(std::move(pieces)));
    return true;
}

bool QvGeometryContext::interpretParameterizedProfile(IfcEntity *profile, CurveList &out) const
{
    std::optional<QvPlacement2d> placement;
    if (IfcEntity *position = attributeEntity(profile, "Position"))
        placement = readAxis2Placement2D(position);
    auto dim = [&](std::string_view name) {
        return attributeReal(profile, name, 0.0) * m_lengthScale;
    };
    auto outline = [&](PointList2 points, bool hole) {
        transformPoints(placement, points);
        auto polyline = makePolyline(points);
        // Holes run the other way round.
        if (hole)
            polyline->reverse();
        out.push_back(std::move(polyline));
        return true;
    };

    if (isA(profile, "IfcRectangleProfileDef")) {
        const double a = dim("XDim") / 2;
        const double b = dim("YDim") / 2;
        outline(rectangle(a, b), false);
        if (isA(profile, "IfcRectangleHollowProfileDef")) {
            const double t = dim("WallThickness");
            if (t > 0 && t < a && t < b)
                outline(rectangle(a - t, b - t), true);
        }
        return true;
    }
    if (isA(profile, "IfcCircleProfileDef")) {
        // The circle is centred on its Position's location.
        const Point2 c =
            placement ? Point2{placement->origin[0], placement->origin[1]} : Point2{0.0, 0.0};
        auto circle = [&](double r) {
            std::vector<std::unique_ptr<IBoundedCurve2d>> halves;
            halves.push_back(makeArc(c, r, kPi, 2 * kPi));
            halves.push_back(makeArc(c, r, 0.0, kPi));
            return std::make_unique<QvCompositeCurve2d>(std::move(halves));
        };
        const double r = dim("Radius");
        out.push_back(circle(r));
        if (isA(profile, "IfcCircleHollowProfileDef")) {
            const double t = dim("WallThickness");
            if (t > 0 && t < r) {
                auto hole = circle(r - t);
                hole->reverse();
                out.push_back(std::move(hole));
            }
        }
        return true;
    }
    if (isA(profile, "IfcIShapeProfileDef")) {
        const double W = dim("OverallWidth") / 2;
        const double flange = dim("FlangeThickness");
        double topWidth = W;
        double topFlange = flange;
        if (isA(profile, "IfcAsymmetricIShapeProfileDef")) {
            topWidth = dim("TopFlangeWidth") / 2;
            if (attributeValue(profile, "TopFlangeThickness"))
                topFlange = dim("TopFlangeThickness");
        }
        return outline(iShape(W, topWidth, dim("OverallDepth") / 2, dim("WebThickness") / 2, flange,
                              topFlange),
                       false);
    }
    if (isA(profile, "IfcLShapeProfileDef")) {
        const double D = dim("Depth");
        const double W = attributeValue(profile, "Width") ? dim("Width") : D;
        const double T = dim("Thickness");
        const double x0 = -(W / 2 + dim("CentreOfGravityInX"));
        const double x1 = W / 2 - dim("CentreOfGravityInX");
        const double y0 = -(D / 2 + dim("CentreOfGravityInY"));
        const double y1 = D / 2 - dim("CentreOfGravityInY");
        return outline(
            {{x0, y0}, {x1, y0}, {x1, y0 + T}, {x0 + T, y0 + T}, {x0 + T, y1}, {x0, y1}, {x0, y0}},
            false);
    }
    if (isA(profile, "IfcUShapeProfileDef")) {
        const double D = dim("Depth");
        const double B = dim("FlangeWidth");
        const double tw = dim("WebThickness");
        const double tf = dim("FlangeThickness");
        const double x0 = -(B / 2 + dim("CentreOfGravityInX"));
        const double x1 = B / 2 - dim("CentreOfGravityInX");
        const double y0 = -D / 2;
        const double y1 = D / 2;
        return outline({{x0, y0},
                        {x1, y0},
                        {x1, y0 + tf},
                        {x0 + tw, y0 + tf},
                        {x0 + tw, y1 - tf},
                        {x1, y1 - tf},
                        {x1, y1},
                        {x0, y1},
                        {x0, y0}},
                       false);
    }
    if (isA(profile, "IfcCShapeProfileDef")) {
        const double D = dim("Depth");
        const double W = dim("Width");
        const double t = dim("WallThickness");
        const double G = dim("Girth");
        const double x0 = -(W / 2 + dim("CentreOfGravityInX"));
        const double x1 = W / 2 - dim("CentreOfGravityInX");
        const double y0 = -D / 2;
        const double y1 = D / 2;
        return outline({{x0, y0},
                        {x1, y0},
                        {x1, y0 + G},
                        {x1 - t, y0 + G},
                        {x1 - t, y0 + t},
                        {x0 + t, y0 + t},
                        {x0 + t, y1 - t},
                        {x1 - t, y1 - t},
                        {x1 - t, y1 - G},
                        {x1, y1 - G},
                        {x1, y1},
                        {x0, y1},
                        {x0, y0}},
                       false);
    }
    if (isA(profile, "IfcZShapeProfileDef")) {
        const double y1 = dim("Depth") / 2;
        const double h = dim("WebThickness") / 2;
        const double B = dim("FlangeWidth");
        const double tf = dim("FlangeThickness");
        const double xl = -(B - h);
        const double xr = B - h;
        return outline({{xl, y1 - tf},
                        {-h, y1 - tf},
                        {-h, -y1},
                        {xr, -y1},
                        {xr, tf - y1},
                        {h, tf - y1},
                        {h, y1},
                        {xl, y1},
                        {xl, y1 - tf}},
                       false);
    }
    if (isA(profile, "IfcTShapeProfileDef")) {
        const double D = dim("Depth");
        const double b = dim("FlangeWidth") / 2;
        const double h = dim("WebThickness") / 2;
        const double y0 = -(D / 2 + dim("CentreOfGravityInY"));
        const double y1 = D / 2 - dim("CentreOfGravityInY");
        const double yf = y1 - dim("FlangeThickness");
        return outline(
            {{-b, yf}, {-h, yf}, {-h, y0}, {h, y0}, {h, yf}, {b, yf}, {b, y1}, {-b, y1}, {-b, yf}},
            false);
    }
    if (isA(profile, "IfcTrapeziumProfileDef")) {
        const double b = dim("BottomXDim") / 2;
        const double t = dim("TopXDim");
        const double h = dim("YDim") / 2;
        const double o = dim("TopXOffset");
        return outline({{-b, -h}, {b, -h}, {o + t - b, h}, {o - b, h}, {-b, -h}}, false);
    }
    return false;
}

} // namespace Stepweave
