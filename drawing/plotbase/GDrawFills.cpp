#include "GDrawFunc2d.h"

#include "CurveFunctions.h"
#include "GDrawSupport_p.h"

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <curves/CurveTrimming.h>

#include <QPainter>
#include <QPolygon>

#include <cmath>

using namespace plotbase::detail;

namespace {

void drawArrowHead(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &tip,
                   const vmk::CVec2 &endTangent, double width, double headLength, double headAngle,
                   double offset, EnPenStyle style, int color, plotbase::EnDrawMode mode)
{
    double back = std::atan2(endTangent.y, endTangent.x);
    if (back < 0)
        back += 2 * M_PI;
    back += M_PI;
    for (const double side : {headAngle / 2, -headAngle / 2})
        GDrawFunc2d::drawXLine(dc, trans, plotbase::getPolarLine(tip, back + side, headLength),
                               width, offset, style, color, mode, bsSolid, 0, psSolid, 0xFFFFFF, 1);
}

// The border pen, the fill brush and a black background: the gaps of a hatch or a styled border
// show black where the caller asked for an opaque background, and nothing where not.
void selectFill(QPainter *dc, int fillColor, EnBrushStyle brush, int borderWidth,
                EnPenStyle borderStyle, int borderColor)
{
    dc->setPen(makePen(borderWidth == 0 ? -1 : borderWidth, borderColor, borderStyle));
    dc->setBrush(makeBrush(brush, fillColor));
    dc->setBackground(QColor(Qt::black));
}

void fillDevicePolygon(QPainter *dc, const QPolygon &points, int fillColor,
                       plotbase::EnDrawMode mode, EnBrushStyle brush, int borderWidth,
                       EnPenStyle borderStyle, int borderColor)
{
    PainterScope scope(dc, mode);
    if (!scope.active() || points.size() < 2)
        return;
    selectFill(dc, fillColor, brush, borderWidth, borderStyle, borderColor);
    if (borderWidth == 0 && brush == bsSolid) {
        // Without a border the edges still belong to the area, as with a null pen on GDI.
        dc->setPen(QPen(toQColor(fillColor), 0));
    }
    dc->drawPolygon(points);
}

} // namespace

void GDrawFunc2d::fillXPoly(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                            int fillColor, plotbase::EnDrawMode mode, EnBrushStyle brush,
                            int borderWidth, EnPenStyle borderStyle, int borderColor)
{
    std::vector<vmk::CVec2> world;
    if (!chainWorldPoints(trans, loop, world))
        return;
    QPolygon points = deviceOutline(trans, world);
    // drawPolygon closes the outline itself, so the caller's loop needs no closing. Copy mode
    // draws the first edge once more, so that the outline's start is joined like its other corners
    // (a raster operation of the other modes would undo the edge drawn twice).
    if (mode == plotbase::dmCopy && !points.isEmpty()) {
        if (points.last() != points.first())
            points.append(points.first());
        if (points.size() > 2)
            points.append(points[1]);
    }
    fillDevicePolygon(dc, points, fillColor, mode, brush, borderWidth, borderStyle, borderColor);
}

void GDrawFunc2d::fillRect(QPainter *dc, const GCoordTrans &trans, const vmk::CBox2 &box,
                           int fillColor, plotbase::EnDrawMode mode, EnBrushStyle brush,
                           int borderWidth, EnPenStyle borderStyle, int borderColor)
{
    // The empty box's corners are infinite: no area. A box given inverted still spans one.
    if (!isFinite(box.min) || !isFinite(box.max))
        return;
    const vmk::TBox2<int> d = trans.WCTODC(box);
    const QPolygon points({QPoint(d.min.x, d.min.y), QPoint(d.max.x, d.min.y),
                           QPoint(d.max.x, d.max.y), QPoint(d.min.x, d.max.y)});
    fillDevicePolygon(dc, points, fillColor, mode, brush, borderWidth, borderStyle, borderColor);
}

void GDrawFunc2d::fillCircle(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &centre,
                             double radius, int fillColor, plotbase::EnDrawMode mode,
                             EnBrushStyle brush, int borderWidth, EnPenStyle borderStyle,
                             int borderColor)
{
    if (!isFinite(centre) || !std::isfinite(radius))
        return;
    if (!circleFitsDevice(trans, centre, radius)) {
        // Saturated, the centre and radius would put the circle elsewhere: its outline is cut
        // to the device range instead.
        const vmk::CArc2d circle(centre, std::abs(radius), 0, 2 * M_PI);
        fillDevicePolygon(dc, deviceOutline(trans, fineArcPoints(trans, circle)), fillColor, mode,
                          brush, borderWidth, borderStyle, borderColor);
        return;
    }
    PainterScope scope(dc, mode);
    if (!scope.active())
        return;
    const vmk::TVec2<int> c = trans.WCTODC(centre);
    // A negative radius spans its square the other way round: the same circle.
    const int r = std::abs(trans.WCTODC(radius));
    selectFill(dc, fillColor, brush, borderWidth, borderStyle, borderColor);
    dc->drawEllipse(QPoint(c.x, c.y), r, r);
}

void GDrawFunc2d::drawDiagCross(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &centre,
                                double size, int penWidth, EnPenStyle style, int color,
                                plotbase::EnDrawMode mode)
{
    const vmk::CVec2 d1 = vmk::CVec2{1, 1} * (size * M_SQRT1_2);
    const vmk::CVec2 d2 = vmk::CVec2{-1, 1} * (size * M_SQRT1_2);
    for (const vmk::CVec2 &d : {d1, d2})
        drawXLine(dc, trans, vmk::CLine2d(centre - d, centre + d), -penWidth, style, color, mode);
}

void GDrawFunc2d::fillPolygon_DC(QPainter *dc, const vmk::TVec2<int> *points, int count,
                                 int fillColor, EnBrushStyle brush, plotbase::EnDrawMode mode,
                                 int borderWidth, EnPenStyle borderStyle, int borderColor)
{
    if (!points || count <= 0)
        return;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].x, points[i].y);
    fillDevicePolygon(dc, polygon, fillColor, mode, brush, borderWidth, borderStyle, borderColor);
}

void GDrawFunc2d::drawPoint(QPainter *dc, const GCoordTrans &trans, const vmk::CLoop &shape,
                            const vmk::CVec2 &base, const vmk::CVec2 &target, double angle,
                            int fillColor, plotbase::EnDrawMode mode, EnBrushStyle brush,
                            int borderWidth, EnPenStyle borderStyle, int borderColor)
{
    const vmk::CRefPtr<vmk::CLoop> placed(shape.Clone());
    if (angle != 0.0)
        placed->Rotate(base, angle);
    // The shape is drawn about the origin: the target is the displacement that places it.
    if ((target - base).LengthSq() > std::ldexp(1.0, -104))
        placed->Move(target);
    fillXPoly(dc, trans, *placed, fillColor, mode, brush, borderWidth, borderStyle, borderColor);
}

void GDrawFunc2d::drawArrow(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                            double width, double headLength, double headAngle, double offset,
                            EnPenStyle style, int color, plotbase::EnDrawMode mode)
{
    drawXLine(dc, trans, curve, width, offset, style, color, mode, bsSolid, 0, psSolid, 0xFFFFFF,
              1);
    drawArrowHead(dc, trans, curve.EndPoint(), curve.EndVt(), width, headLength, headAngle, offset,
                  style, color, mode);
}

void GDrawFunc2d::drawPArrow(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                             double width, double headLength, double headAngle, double offset,
                             EnPenStyle style, int color, plotbase::EnDrawMode mode)
{
    if (loop.CoedgeCount() == 0)
        return;
    drawXPolyline(dc, trans, loop, width, style, color, mode);
    const vmk::CCurve2d &last = *loop.GetCurve(loop.CoedgeCount() - 1);
    drawArrowHead(dc, trans, last.EndPoint(), last.EndVt(), width, headLength, headAngle, offset,
                  style, color, mode);
}

void GDrawFunc2d::drawPMultiArrow(QPainter *dc, const GCoordTrans &trans,
                                  const vmk::CCoedgeList &loop, double width, double headLength,
                                  double headAngle, double, EnPenStyle style, int color,
                                  plotbase::EnDrawMode mode)
{
    for (int i = 0; i + 1 < loop.CoedgeCount(); ++i) {
        const vmk::CCurve2d &curve = *loop.GetCurve(i);
        const double length = curve.Length();
        const vmk::CRefPtr<vmk::CCurve2d> middle(
            vmk::SubCurveByLength(curve, 0.25 * length, 0.75 * length));
        if (!middle)
            continue;
        drawArrow(dc, trans, *middle, width, headLength, headAngle, 0, style, color, mode);
    }
}
