/*
 * Implements a point item drawn as a filled dot or a diagonal cross around one insert point.
 * Setters store a new value and call doDataChanged, while loading and assign write the fields
 * directly. The box built from point and size feeds rectangle selection, whereas hitTest measures
 * the distance to the point itself. Normal, selected and elastic drawing share one routine and
 * differ in color, draw mode and a selected flag.
 */
#include "GVectorPoint.h"

#include "GVDICoordData.h"
#include "GVDIVisitor.h"
#include "PlotStream.h"
#include "SelectionRect.h"

#include <GDrawFunc2d.h>
#include <PlotbaseFunctions.h>

#include <cmath>

GVectorPoint::GVectorPoint(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel)
    : GPlotworkItem(owner, id, color, kind, displayLevel)
{}

// Stores all three values with one report, even when nothing differs; the single setters compare
// first. The size is cut to 16 bits.
void GVectorPoint::setPoint(const vmk::CVec2 &point, int size, PointStyle style)
{
    m_insertPt = point;
    m_size = qint16(size);
    m_pointStyle = style;
    doDataChanged(true);
}

void GVectorPoint::setInsertPt(const vmk::CVec2 &point)
{
    // The squared length is compared with the square of the double epsilon (about 2.2e-16), which
    // saves a square root.
    if ((point - m_insertPt).LengthSq() <= 4.930380657631324e-32)
        return;
    m_insertPt = point;
    doDataChanged(true);
}

void GVectorPoint::setSize(int size)
{
    // Compared after narrowing, in the form that is stored; otherwise 65540, kept as 4, would
    // count as a change on each call.
    if (qint16(size) != m_size) {
        m_size = qint16(size);
        doDataChanged(true);
    }
}

void GVectorPoint::setPointStyle(int style)
{
    if (style != m_pointStyle) {
        m_pointStyle = style;
        // The box depends on point and size but not on style; this setter passes false where the
        // others pass true.
        doDataChanged(false);
    }
}

void GVectorPoint::assign(const GPlotworkItem &other)
{
    GPlotworkItem::assign(other);
    if (const auto *point = dynamic_cast<const GVectorPoint *>(&other)) {
        m_insertPt = point->m_insertPt;
        m_pointStyle = point->m_pointStyle;
        m_size = point->m_size;
    }
}

std::unique_ptr<GVDICoordData> GVectorPoint::createCoordData() const
{
    return std::make_unique<GVDIPointCoordData>(id(), m_insertPt);
}

void GVectorPoint::setCoordData(const GVDICoordData &data)
{
    if (const auto *point = coordDataOf<GVDIPointCoordData>(data))
        setInsertPt(point->insertPt());
}

std::vector<GVDEPropType> GVectorPoint::propTypes() const
{
    return {vdpExtData, vdpColor, vdpPointSize, vdpPointStyle};
}

QString GVectorPoint::propValue(GVDEPropType type) const
{
    if (type == vdpPointSize)
        return plotbase::intToStr(m_size);
    if (type == vdpPointStyle)
        return plotbase::intToStr(m_pointStyle);
    return GPlotworkItem::propValue(type);
}

void GVectorPoint::setPropValue(GVDEPropType type, const QString &value)
{
    if (type == vdpPointSize)
        setSize(plotbase::strToInt(value));
    else if (type == vdpPointStyle)
        setPointStyle(plotbase::strToInt(value));
    else
        GPlotworkItem::setPropValue(type, value);
}

bool GVectorPoint::hitTest(const vmk::CVec2 &p, double tolerance) const
{
    // Integer division: size 5 gives a radius of 2 before the tolerance is added. The test is
    // round for a cross too.
    return (p - m_insertPt).Length() <= m_size / 2 + tolerance;
}

bool GVectorPoint::hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const
{
    // A crossing rectangle takes a point as soon as the boxes overlap.
    return SelectionRect(p1, p2).select(
        outRect(), [&](const vmk::CVec2 &p) { return hitTest(p, tolerance); },
        [](const SelectionRect &) { return true; });
}

int GVectorPoint::gripCount() const
{
    return 1;
}

vmk::CVec2 GVectorPoint::grip(int) const
{
    return m_insertPt;
}

void GVectorPoint::accept(GVDIVisitor &visitor)
{
    visitor.visitPoint(*this);
    afterVisit(visitor);
}

void GVectorPoint::buildOutRect()
{
    // The half size is rounded up so that odd sizes fit: size 5 gives 3, a box 6 wide centered on
    // the point.
    const double h = std::ceil(m_size * 0.5);
    vmk::CBox2 box;
    box.min = m_insertPt - vmk::CVec2{h, h};
    box.max = m_insertPt + vmk::CVec2{h, h};
    setOutRect(box);
}

void GVectorPoint::doLoadFromStream(PlotStreamReader &reader)
{
    GPlotworkItem::doLoadFromStream(reader);
    // Order and widths must match saveToStream: point, 16-bit size, one style byte.
    m_insertPt = reader.point();
    m_size = reader.i16();
    m_pointStyle = reader.u8();
}

void GVectorPoint::saveToStream(PlotStreamWriter &writer) const
{
    GPlotworkItem::saveToStream(writer);
    writer.point(m_insertPt);
    writer.i16(m_size);
    // The record has one byte for the style.
    writer.u8(quint8(m_pointStyle));
}

void GVectorPoint::draw(QPainter *dc, const GCoordTrans &trans, int color, int mode,
                        bool selected) const
{
    const auto drawMode = plotbase::EnDrawMode(mode);
    // A normal dot is solid in its own color; a selected one adds a dotted white outline, and an
    // elastic one has a clear brush and a solid white outline.
    if (m_pointStyle == ptsDot) {
        const bool elastic = drawMode == plotbase::dmXor;
        GDrawFunc2d::fillCircle(dc, trans, m_insertPt, m_size * 0.5, color, drawMode,
                                elastic ? bsClear : bsSolid, elastic || selected ? 1 : 0,
                                selected ? psDot : psSolid, elastic || selected ? 0xFFFFFF : color);
        return;
    }
    // Each style other than ptsDot ends here as a cross.
    GDrawFunc2d::drawDiagCross(dc, trans, m_insertPt, m_size, 2, selected ? psDot : psSolid, color,
                               drawMode);
}

void GVectorPoint::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    draw(dc, trans, color(), plotbase::dmCopy, false);
}

void GVectorPoint::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    draw(dc, trans, SelectedColor, plotbase::dmCopy, true);
}

void GVectorPoint::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    draw(dc, trans, ElasticColor, plotbase::dmXor, false);
}
