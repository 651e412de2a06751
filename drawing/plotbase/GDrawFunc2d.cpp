#include "GDrawFunc2d.h"

#include "CurveFunctions.h"
#include "GDrawSupport_p.h"
#include "GuardBoxClip_p.h"
#include "PlotbaseFunctions.h"

#include <curves/ArcConstruction.h>
#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace plotbase::detail;

namespace {

// The runs of device points, each joined in order, one pixel wide at least.
void strokeDeviceRuns(QPainter *dc, const std::vector<QPolygon> &runs, int pixelWidth, int color,
                      EnPenStyle style, plotbase::EnDrawMode mode)
{
    if (runs.empty())
        return;
    PainterScope scope(dc, mode, bsSolid);
    if (!scope.active())
        return;
    dc->setPen(makePen(pixelWidth, color, style));
    dc->setBrush(Qt::NoBrush);
    for (const QPolygon &run : runs) {
        if (run.size() == 2)
            dc->drawLine(run[0], run[1]);
        else
            dc->drawPolyline(run);
    }
}

// The closed band of outlineWidth world units around the curve, drawn thin.
void drawOutline(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                 int outlineWidth, EnPenStyle pen, int color, plotbase::EnDrawMode mode)
{
    if (outlineWidth <= 0)
        return;
    if (const auto band = plotbase::getLoopByCurveWithWidth(curve, outlineWidth))
        GDrawFunc2d::drawXPolyline(dc, trans, *band, 0, pen, color, mode, 1, true);
}

// The angle of p about c as the screen shows it, in degrees anticlockwise from +x.
double screenAngle(const QPoint &c, const QPoint &p)
{
    return std::atan2(double(c.y() - p.y()), double(p.x() - c.x())) * 180.0 / M_PI;
}

// The device part of drawing an arc: centre, ends and radius in pixels, stroked anticlockwise
// on the screen from the first end to the second (clockwise arcs swap their ends).
void strokeArc(QPainter *dc, const GCoordTrans &trans, const vmk::CArc2d &arc, int arcType,
               int pixelWidth, EnPenStyle style, int color, plotbase::EnDrawMode mode,
               EnBrushStyle brush, int minWidth)
{
    const QPoint centre = toDevice(trans, arc.CenterPt());
    QPoint from = toDevice(trans, arc.StartPoint());
    QPoint to = toDevice(trans, arc.EndPoint());
    const int r = trans.WCTODC(arc.Radius());
    // A circle beyond the device range is drawn point by point, cut to the range, along the
    // arc's own sweep: its centre and radius in device units would be saturated.
    const bool fits = circleFitsDevice(trans, arc.CenterPt(), arc.Radius());
    const bool fullCircle = fits && from == to;
    if (r <= 0 || (fullCircle && (arcType == 1 || arcType == 2)))
        return;
    const int width = std::min(pixelWidth, 2 * r);
    if (plotbase::isClockwise(arcType))
        std::swap(from, to);
    PainterScope scope(dc, mode, brush);
    if (!scope.active())
        return;
    dc->setPen(makePen(std::max(width, minWidth), color, style, brush));
    dc->setBrush(Qt::NoBrush);
    if (!fits) {
        for (const QPolygon &run : deviceRuns(trans, fineArcPoints(trans, arc)))
            dc->drawPolyline(run);
        return;
    }
    const QRectF square(centre.x() - r, centre.y() - r, 2.0 * r, 2.0 * r);
    const double startAngle = screenAngle(centre, from);
    double sweep = std::fmod(screenAngle(centre, to) - startAngle + 720.0, 360.0);
    // Ends on one radial close the circle.
    if (fullCircle || sweep <= 0.0)
        sweep = 360.0;
    QPainterPath path;
    path.arcMoveTo(square, startAngle);
    path.arcTo(square, startAngle, sweep);
    dc->drawPath(path);
}

// Whether an arc is drawn as the straight line between its ends: when the offset takes it past its
// centre (a negative radius, which CArc2d::Offset refuses) or beyond MaxArcRadius.
bool drawnStraight(double radius, int clockSign, double offset)
{
    vmk::CArc2d moved({0, 0}, radius, 0, clockSign);
    return !moved.Offset(offset) || moved.Radius() > GDrawFunc2d::MaxArcRadius;
}

} // namespace

int GDrawFunc2d::pixelWidth(const GCoordTrans &trans, double width, int minWidth)
{
    return std::max(widthInPixels(trans, width), minWidth);
}

void GDrawFunc2d::drawPixel(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &point,
                            int color, plotbase::EnDrawMode mode)
{
    if (!isFinite(point))
        return;
    PainterScope scope(dc, mode);
    if (!scope.active())
        return;
    dc->setPen(QPen(toQColor(color), 0));
    dc->drawPoint(toDevice(trans, point));
}

void GDrawFunc2d::drawLine(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &start,
                           const vmk::CVec2 &end, double width, double offset, EnPenStyle style,
                           int color, plotbase::EnDrawMode mode, EnBrushStyle brush,
                           int outlineWidth, EnPenStyle outlinePen, int outlineColor, int minWidth)
{
    if (!isFinite(start) || !isFinite(end))
        return;
    // Cut to the device range first: an end saturated on one axis would turn the line.
    vmk::CVec2 from = start, to = end;
    if (clipSegment(trans.guardBox(), from, to)) {
        PainterScope scope(dc, mode, brush);
        if (scope.active()) {
            dc->setPen(makePen(pixelWidth(trans, width, minWidth), color, style, brush));
            dc->drawLine(toDevice(trans, from), toDevice(trans, to));
        }
    }
    if (outlineWidth > 0) {
        const vmk::CLine2d line(start, end);
        const auto moved = plotbase::offsetCurve(line, offset);
        const vmk::CCurve2d &outlined = moved ? *moved : static_cast<const vmk::CCurve2d &>(line);
        drawOutline(dc, trans, outlined, outlineWidth, outlinePen, outlineColor, mode);
    }
}

void GDrawFunc2d::drawArc(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &start,
                          const vmk::CVec2 &end, double radius, int arcType, double width,
                          double offset, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                          EnBrushStyle brush, int outlineWidth, EnPenStyle outlinePen,
                          int outlineColor, int minWidth)
{
    if (!isFinite(start) || !isFinite(end) || std::isnan(radius) || std::isnan(offset))
        return;
    const int w = widthInPixels(trans, width);
    if (radius < 0 || drawnStraight(radius, plotbase::isClockwise(arcType) ? -1 : 1, offset)) {
        drawLine(dc, trans, start, end, -w, offset, style, color, mode, brush, outlineWidth,
                 outlinePen, outlineColor, minWidth);
        return;
    }
    const auto arc = plotbase::arcFromEnds(start, end, radius, arcType);
    if (!arc)
        return;
    const auto moved = plotbase::offsetCurve(*arc, offset);
    if (!moved)
        return;
    const auto &stroked = static_cast<const vmk::CArc2d &>(*moved);
    strokeArc(dc, trans, stroked, arcType, w, style, color, mode, brush, minWidth);
    drawOutline(dc, trans, stroked, outlineWidth, outlinePen, outlineColor, mode);
}

void GDrawFunc2d::drawCircle(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &centre,
                             double radius, double width, double offset, EnPenStyle style,
                             int color, plotbase::EnDrawMode mode, EnBrushStyle brush,
                             int outlineWidth, EnPenStyle outlinePen, int outlineColor,
                             int minWidth)
{
    const double r = radius - offset;
    if (!isFinite(centre) || !std::isfinite(r) || r < 0)
        return;
    const vmk::CVec2 left{centre.x - r, centre.y}, right{centre.x + r, centre.y};
    drawArc(dc, trans, left, right, r, 2, width, 0, style, color, mode, brush, 0, psSolid, 0xFFFFFF,
            minWidth);
    drawArc(dc, trans, right, left, r, 2, width, 0, style, color, mode, brush, 0, psSolid, 0xFFFFFF,
            minWidth);
    if (outlineWidth <= 0)
        return;
    const double w = width < 0 ? plotbase::round(-width) / trans.zoomFactor() : width;
    for (const double edge : {r - w / 2, r + w / 2})
        drawCircle(dc, trans, centre, edge, 0, 0, outlinePen, outlineColor, mode, bsSolid, 0,
                   psSolid, 0xFFFFFF, 1);
}

void GDrawFunc2d::drawXLine(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                            double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                            int minWidth)
{
    drawXLine(dc, trans, curve, width, 0, style, color, mode, bsSolid, 0, psSolid, 0xFFFFFF,
              minWidth);
}

void GDrawFunc2d::drawXLine(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                            double width, double offset, EnPenStyle style, int color,
                            plotbase::EnDrawMode mode, EnBrushStyle brush, int outlineWidth,
                            EnPenStyle outlinePen, int outlineColor, int minWidth)
{
    if (curve.Type() == vmk::kLine2dType) {
        drawLine(dc, trans, curve.StartPoint(), curve.EndPoint(), width, offset, style, color, mode,
                 brush, outlineWidth, outlinePen, outlineColor, minWidth);
        return;
    }
    if (curve.Type() != vmk::kArc2dType)
        return;
    const auto &arc = static_cast<const vmk::CArc2d &>(curve);
    if (!isFinite(arc.CenterPt()) || !std::isfinite(arc.Radius()) || std::isnan(offset))
        return;
    if (drawnStraight(arc.Radius(), arc.ClockSign(), offset)) {
        drawLine(dc, trans, arc.StartPoint(), arc.EndPoint(), -widthInPixels(trans, width), offset,
                 style, color, mode, brush, outlineWidth, outlinePen, outlineColor, minWidth);
        return;
    }
    // The arc's own centre: rebuilding it from its ends would lose it for a full circle.
    const vmk::CArc2d *stroked = &arc;
    vmk::CRefPtr<vmk::CCurve2d> moved;
    if (offset != 0) {
        moved = plotbase::offsetCurve(arc, offset);
        if (!moved)
            return;
        stroked = static_cast<const vmk::CArc2d *>(moved.get());
    }
    strokeArc(dc, trans, *stroked, plotbase::getArcType(vmk::ArcBulge(*stroked)),
              widthInPixels(trans, width), style, color, mode, brush, minWidth);
    drawOutline(dc, trans, *stroked, outlineWidth, outlinePen, outlineColor, mode);
}

void GDrawFunc2d::drawXPolyline(QPainter *dc, const GCoordTrans &trans,
                                const vmk::CCoedgeList &loop, double width, EnPenStyle style,
                                int color, plotbase::EnDrawMode mode, int minWidth, bool closed)
{
    drawXPolyline(dc, trans, loop, width, 0, style, color, mode, bsSolid, minWidth, closed, 0,
                  psSolid, 0);
}

void GDrawFunc2d::drawXPolyline(QPainter *dc, const GCoordTrans &trans,
                                const vmk::CCoedgeList &loop, double width, double,
                                EnPenStyle style, int color, plotbase::EnDrawMode mode,
                                EnBrushStyle brush, int minWidth, bool closed, int, EnPenStyle, int)
{
    std::vector<vmk::CVec2> world;
    if (!chainWorldPoints(trans, loop, world))
        return;
    // Open chains are cut into the runs inside the device range, closed ones stay closed. A
    // chain that falls on one device pixel draws nothing, as a line between equal points.
    std::vector<QPolygon> runs;
    if (closed)
        runs.push_back(deviceOutline(trans, world));
    else
        runs = deviceRuns(trans, world);
    if (runs.empty() || runs.front().size() < 2)
        return;
    PainterScope scope(dc, mode, brush);
    if (!scope.active())
        return;
    dc->setPen(makePen(pixelWidth(trans, width, minWidth), color, style, brush));
    dc->setBrush(Qt::NoBrush);
    QPolygon &outline = runs.front();
    // A closed chain is stroked as a polyline back to its first point; in copy mode the first
    // edge is stroked again, so that the first corner gets its join. Exclusive-or would take a
    // second stroke away again, so there the chain keeps two ends at its first corner.
    if (closed && outline.first() != outline.last())
        outline << outline.first();
    if (closed && mode == plotbase::dmCopy && outline.size() > 2)
        outline << outline[1];
    for (const QPolygon &run : runs)
        dc->drawPolyline(run);
}

void GDrawFunc2d::drawXPoly(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                            double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                            int minWidth)
{
    drawXPolyline(dc, trans, loop, width, style, color, mode, minWidth, true);
}

void GDrawFunc2d::drawPolyline(QPainter *dc, const GCoordTrans &trans,
                               const std::vector<vmk::CVec2> &points, double width, int color,
                               EnPenStyle style, plotbase::EnDrawMode mode, int minWidth)
{
    if (!std::all_of(points.begin(), points.end(), [](const vmk::CVec2 &p) { return isFinite(p); }))
        return;
    strokeDeviceRuns(dc, deviceRuns(trans, points), std::max(trans.WCTODC(width), minWidth), color,
                     style, mode);
}

void GDrawFunc2d::drawRect(QPainter *dc, const GCoordTrans &trans, const vmk::CBox2 &box,
                           double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                           int minWidth)
{
    // A box with max below min is drawn all the same, through its four corners as they are.
    drawPolyline(dc, trans,
                 {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}, box.min}, width,
                 color, style, mode, minWidth);
}

void GDrawFunc2d::drawRectElastic(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &corner,
                                  const vmk::CVec2 &oppositeCorner, double, double, double width,
                                  EnPenStyle style, int color)
{
    if (!isFinite(corner) || !isFinite(oppositeCorner))
        return;
    const QPoint a = toDevice(trans, corner), b = toDevice(trans, oppositeCorner);
    // Sides along the axes keep their direction when saturated: no cutting needed.
    const QPolygon band({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a});
    strokeDeviceRuns(dc, {band}, std::max(1, trans.WCTODC(width)), color, style, plotbase::dmXor);
}
