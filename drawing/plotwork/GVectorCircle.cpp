/*
 * Keeps a circle as a loop of two half-circle arcs and works out the rest from it. Centre and
 * radius are read back from the first arc, and the out rect, grips, stream and drawing are built
 * on those two values, while hit tests measure the loop itself. The property and coordinate
 * setters compare with the present value first, then change the item and report through
 * doDataChanged. The stream holds centre and radius but no arcs, so loading builds the loop anew.
 */
#include "GVectorCircle.h"

#include "GVDICoordData.h"
#include "GVDIVisitor.h"
#include "PlotStream.h"
#include "SelectionRect.h"

#include <GDrawFunc2d.h>
#include <NearlyEqual.h>
#include <PlotbaseFunctions.h>
#include <curves/CArc2d.h>
#include <objects/GeometryType.h>
#include <values/Tolerance.h>

#include <algorithm>
#include <cmath>

GVectorCircle::GVectorCircle(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel)
    : GPlotworkItem(owner, id, color, kind, displayLevel)
{
    // The loop is filled at once, so firstArc finds an arc from the start: centre (0, 0), radius
    // 1.
    makeLoop({0, 0}, 1.0);
}

// The first half runs from 0 to pi and the second from pi to 2 pi, so each ends where the other
// starts. With centre (10, 0) and radius 5 they meet at (15, 0) and (5, 0). It reports no change;
// setCircle does that itself.
void GVectorCircle::makeLoop(const vmk::CVec2 &centre, double radius)
{
    // Without this the new arcs would go behind the old ones, and firstArc would still answer with
    // the old circle.
    m_circleLoop.Clear();
    m_circleLoop.AddCurve(new vmk::CArc2d(centre, radius, 0.0, M_PI));
    m_circleLoop.AddCurve(new vmk::CArc2d(centre, radius, M_PI, 2 * M_PI));
}

// Takes the radius as given and reports even when nothing differs, unlike setCenterPt and
// setRadius. The arcs are new, so the angles of a turned or mirrored circle are reset as well.
void GVectorCircle::setCircle(const vmk::CVec2 &centre, double radius)
{
    makeLoop(centre, radius);
    doDataChanged(true);
}

vmk::CVec2 GVectorCircle::centerPt() const
{
    const vmk::CArc2d *arc = firstArc();
    return arc ? arc->CenterPt() : vmk::CVec2();
}

double GVectorCircle::radius() const
{
    const vmk::CArc2d *arc = firstArc();
    return arc ? arc->Radius() : 0.0;
}

// The loop can be edited through asXCircleLine, so it may be empty or start with another kind of
// curve. Both cases give null, and the type test is what makes the cast valid.
const vmk::CArc2d *GVectorCircle::firstArc() const
{
    if (m_circleLoop.CoedgeCount() == 0 || m_circleLoop.GetCurve(0)->Type() != vmk::kArc2dType)
        return nullptr;
    return static_cast<const vmk::CArc2d *>(m_circleLoop.GetCurve(0));
}

template<class Edit>
void GVectorCircle::editArcs(Edit edit)
{
    // In place: a turned or mirrored circle keeps its arcs' angles and sense.
    for (int i = 0; i < m_circleLoop.CoedgeCount(); ++i) {
        vmk::CCurve2d *curve = m_circleLoop.GetCurve(i);
        if (curve->Type() == vmk::kArc2dType)
            edit(static_cast<vmk::CArc2d &>(*curve));
    }
}

void GVectorCircle::setCenterPt(const vmk::CVec2 &centre)
{
    // Squared lengths are compared: the limit is the square of about 2.2e-16, so a move of 1e-10
    // (squared 1e-20) is still carried out.
    if ((centre - centerPt()).LengthSq() <= 4.930380657631324e-32)
        return;
    editArcs([&](vmk::CArc2d &arc) { arc.SetCenterPt(centre); });
    doDataChanged(true);
}

void GVectorCircle::setRadius(double radius)
{
    // Replaced before the comparison below, so setting 0 on a circle of radius 1 changes and
    // reports nothing.
    if (isNearlyEqual(radius, 0.0, vmk::g_DistEpsilon))
        radius = 1;
    if (isNearlyEqual(this->radius(), radius, vmk::g_DistEpsilon))
        return;
    editArcs([&](vmk::CArc2d &arc) { arc.SetRadius(radius); });
    doDataChanged(true);
}

void GVectorCircle::setLineWidth(int width)
{
    // Compared in the stored type, so a value that narrows to the present width is not taken for a
    // change.
    if (qint16(width) != m_lineWidth) {
        m_lineWidth = qint16(width);
        // The width is part of what buildOutRect measures and the line style is not; the two
        // setters pass true and false accordingly.
        doDataChanged(true);
    }
}

void GVectorCircle::setLineStyle(EnPenStyle style)
{
    if (style != m_lineStyle) {
        m_lineStyle = style;
        doDataChanged(false);
    }
}

// Writes the members directly, without the reporting setters. An item of another kind gives only
// what the base class takes over.
void GVectorCircle::assign(const GPlotworkItem &other)
{
    if (const auto *circle = dynamic_cast<const GVectorCircle *>(&other)) {
        m_lineStyle = circle->m_lineStyle;
        m_lineWidth = circle->m_lineWidth;
        // Assigning an item to itself must skip this, as Clear would empty the source before it is
        // read.
        if (circle != this) {
            // A circle is its first two arcs; anything added behind them is not copied.
            const vmk::CLoop &source = circle->m_circleLoop;
            m_circleLoop.Clear();
            for (int i = 0; i < std::min(2, source.CoedgeCount()); ++i)
                m_circleLoop.AddCurve(source.GetCurve(i), true);
        }
    }
    GPlotworkItem::assign(other);
}

std::unique_ptr<GVDICoordData> GVectorCircle::createCoordData() const
{
    return std::make_unique<GVDICircleCoordData>(id(), centerPt(), radius());
}

// Centre and radius go through their setters, so unchanged values are not reported, a radius of 0
// becomes 1 here too, and data of another kind is ignored.
void GVectorCircle::setCoordData(const GVDICoordData &data)
{
    if (const auto *circle = coordDataOf<GVDICircleCoordData>(data)) {
        setCenterPt(circle->centerPt());
        setRadius(circle->radius());
    }
}

std::vector<GVDEPropType> GVectorCircle::propTypes() const
{
    return {vdpExtData, vdpColor, vdpLineWidth, vdpLineStyle};
}

QString GVectorCircle::propValue(GVDEPropType type) const
{
    if (type == vdpLineWidth)
        return plotbase::intToStr(m_lineWidth);
    if (type == vdpLineStyle)
        return plotbase::intToStr(m_lineStyle);
    return GPlotworkItem::propValue(type);
}

void GVectorCircle::setPropValue(GVDEPropType type, const QString &value)
{
    if (type == vdpLineWidth)
        setLineWidth(plotbase::strToInt(value));
    else if (type == vdpLineStyle)
        setLineStyle(EnPenStyle(plotbase::strToInt(value)));
    else
        GPlotworkItem::setPropValue(type, value);
}

// Hits the ring, not the area inside. The radius is half the width of the loop's box, and a line
// width below 1 counts as 0. With radius 10, width 2 and tolerance 1, distances from 8 to 12 from
// the centre are hits.
bool GVectorCircle::hitTest(const vmk::CVec2 &p, double tolerance) const
{
    const int w = m_lineWidth >= 1 ? m_lineWidth : 0;
    const vmk::CBox2 box = m_circleLoop.Box();
    const double r = (box.max.x - box.min.x) / 2;
    const double distance = (p - box.Center()).Length();
    return r - w / 2 - tolerance <= distance && distance <= r + w / 2 + tolerance;
}

bool GVectorCircle::hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const
{
    return SelectionRect(p1, p2).select(
        outRect(), [&](const vmk::CVec2 &p) { return hitTest(p, tolerance); },
        [&](const SelectionRect &rect) { return rect.meetsRegion(m_circleLoop); });
}

int GVectorCircle::gripCount() const
{
    return 5;
}

// Index 0 is the centre, 1 to 4 the points at -x, -y, +x and +y; any other index gives the +y
// point. For centre (10, 20) and radius 5 they are (10, 20), (5, 20), (10, 15), (15, 20) and (10,
// 25).
vmk::CVec2 GVectorCircle::grip(int index) const
{
    const vmk::CVec2 c = centerPt();
    const double r = radius();
    switch (index) {
    case 0:
        return c;
    case 1:
        return {c.x - r, c.y};
    case 2:
        return {c.x, c.y - r};
    case 3:
        return {c.x + r, c.y};
    default:
        return {c.x, c.y + r};
    }
}

void GVectorCircle::accept(GVDIVisitor &visitor)
{
    visitor.visitCircle(*this);
    // Has to follow the visit, since the visitor may have edited the loop by then.
    afterVisit(visitor);
}

void GVectorCircle::buildOutRect()
{
    const vmk::CArc2d *arc = firstArc();
    if (!arc)
        return;
    // Half the pen lies outside the circle: radius 10 and width 4 reach 12 from the centre. Widths
    // of 0 or less add nothing.
    const double extent = arc->Radius() + (m_lineWidth > 0 ? m_lineWidth * 0.5 : 0.0);
    vmk::CBox2 box;
    box.min = arc->CenterPt() - vmk::CVec2{extent, extent};
    box.max = arc->CenterPt() + vmk::CVec2{extent, extent};
    setOutRect(box);
}

// Reads in the order saveToStream writes: base part, width, style, centre, radius.
void GVectorCircle::doLoadFromStream(PlotStreamReader &reader)
{
    GPlotworkItem::doLoadFromStream(reader);
    m_lineWidth = reader.i16();
    m_lineStyle = EnPenStyle(reader.u8());
    // Read in a statement of its own, because C++ does not fix the order in which call arguments
    // are evaluated, and the radius must be read after the centre.
    const vmk::CVec2 centre = reader.point();
    makeLoop(centre, reader.f64());
}

void GVectorCircle::saveToStream(PlotStreamWriter &writer) const
{
    GPlotworkItem::saveToStream(writer);
    writer.i16(m_lineWidth);
    writer.u8(quint8(m_lineStyle));
    // The arcs' angles are not written, so a turned or mirrored circle comes back with the
    // standard halves.
    writer.point(centerPt());
    writer.f64(radius());
}

void GVectorCircle::drawAs(QPainter *dc, const GCoordTrans &trans, EnPenStyle style, int color,
                           plotbase::EnDrawMode mode) const
{
    if (!firstArc())
        return;
    GDrawFunc2d::drawCircle(dc, trans, centerPt(), radius(), m_lineWidth, 0, style, color, mode,
                            bsSolid, 0, psSolid, 0xFFFFFF, 1);
}

void GVectorCircle::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    drawAs(dc, trans, m_lineStyle, color(), plotbase::dmCopy);
}

void GVectorCircle::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    // Dotted unless the pen is wider than a pixel (a pixel width reads as no world width).
    const EnPenStyle style = trans.WCTODC(double(m_lineWidth)) > 1 ? m_lineStyle : psDot;
    drawAs(dc, trans, style, SelectedColor, plotbase::dmCopy);
}

void GVectorCircle::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    // In xor mode a second identical drawing takes the first one away again.
    drawAs(dc, trans, m_lineStyle, ElasticColor, plotbase::dmXor);
}
