/*
 * Stores a filled area as a boundary loop with a brush style and passes the geometric work on:
 * copying to copyCurves, grips to loopgrips, stream records to VertexRecords and painting to
 * GDrawFunc2d. The out rect is the plain box of the boundary and serves as the quick first test
 * when a point is hit. Changes made through the setters are reported by doDataChanged, edits made
 * by a visitor by afterVisit.
 */
#include "GVectorHatch.h"

#include "GVDICoordData.h"
#include "GVDIVisitor.h"
#include "LoopCopy.h"
#include "LoopGrips.h"
#include "PlotStream.h"
#include "SelectionRect.h"

#include "VertexRecords.h"
#include <curves/CPositionJudge.h>

#include <GDrawFunc2d.h>
#include <PlotbaseFunctions.h>

GVectorHatch::GVectorHatch(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel)
    : GPlotworkItem(owner, id, color, kind, displayLevel)
{}

// Makes no comparison, so setting an equal boundary is reported as a change too.
void GVectorHatch::setXPoly(const vmk::CLoop &loop)
{
    copyCurves(loop, m_boundary);
    doDataChanged(true);
}

void GVectorHatch::setFillStyle(EnBrushStyle style)
{
    if (style != m_fillStyle) {
        m_fillStyle = style;
        // The fill style has no part in buildOutRect, hence false here and true for a new
        // boundary.
        doDataChanged(false);
    }
}

void GVectorHatch::buildOutRect()
{
    setOutRect(m_boundary.Box());
}

// Sets both members directly, not through the reporting setters; an item of another kind leaves
// them as they are.
void GVectorHatch::assign(const GPlotworkItem &other)
{
    if (const auto *hatch = dynamic_cast<const GVectorHatch *>(&other)) {
        m_fillStyle = hatch->m_fillStyle;
        copyCurves(hatch->m_boundary, m_boundary);
    }
    GPlotworkItem::assign(other);
}

std::unique_ptr<GVDICoordData> GVectorHatch::createCoordData() const
{
    return std::make_unique<GVDIHatchCoordData>(id(), m_boundary);
}

void GVectorHatch::setCoordData(const GVDICoordData &data)
{
    if (const auto *hatch = coordDataOf<GVDIHatchCoordData>(data))
        setXPoly(hatch->loop());
}

std::vector<GVDEPropType> GVectorHatch::propTypes() const
{
    return {vdpExtData, vdpColor, vdpFillStyle};
}

QString GVectorHatch::propValue(GVDEPropType type) const
{
    if (type == vdpFillStyle)
        return plotbase::intToStr(m_fillStyle);
    return GPlotworkItem::propValue(type);
}

void GVectorHatch::setPropValue(GVDEPropType type, const QString &value)
{
    // Through the setter: a fill style change marks the drawing modified.
    if (type == vdpFillStyle)
        setFillStyle(EnBrushStyle(plotbase::strToInt(value)));
    else
        GPlotworkItem::setPropValue(type, value);
}

bool GVectorHatch::hitTest(const vmk::CVec2 &p, double tolerance) const
{
    // The box test comes first and spares the costlier walk along the boundary for distant points.
    // Anything but outside counts, so points within the area and on its edge are both hits.
    return outRect().Contains(p, tolerance) && vmk::CPositionJudge().GetPointCoedgeListPosition(
                                                   p, m_boundary, tolerance) != vmk::kPointOutside;
}

bool GVectorHatch::hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const
{
    return SelectionRect(p1, p2).select(
        outRect(), [&](const vmk::CVec2 &p) { return hitTest(p, tolerance); },
        [&](const SelectionRect &rect) { return rect.meetsRegion(m_boundary); });
}

// The count depends on the present boundary, so a grip index is meaningful only until the boundary
// is changed.
int GVectorHatch::gripCount() const
{
    return loopgrips::gripCount(m_boundary);
}

vmk::CVec2 GVectorHatch::grip(int index) const
{
    return loopgrips::grip(m_boundary, index);
}

void GVectorHatch::accept(GVDIVisitor &visitor)
{
    visitor.visitHatch(*this);
    // Comes after the visit, so that edits the visitor made through xPoly are covered.
    afterVisit(visitor);
}

void GVectorHatch::doLoadFromStream(PlotStreamReader &reader)
{
    GPlotworkItem::doLoadFromStream(reader);
    // The style byte stands before the boundary in the stream; saveToStream must keep the same
    // order.
    m_fillStyle = EnBrushStyle(reader.u8());
    VertexRecords::readBoundary(reader, m_boundary);
}

void GVectorHatch::saveToStream(PlotStreamWriter &writer) const
{
    GPlotworkItem::saveToStream(writer);
    writer.u8(quint8(m_fillStyle));
    VertexRecords::writeBoundary(writer, m_boundary);
}

void GVectorHatch::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::fillXPoly(dc, trans, m_boundary, color(), plotbase::dmCopy, m_fillStyle, 0,
                           psSolid, 0xFFFFFF);
}

// Keeps the item's own brush style and changes the colour, so a patterned hatch stays recognisable
// when selected.
void GVectorHatch::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::fillXPoly(dc, trans, m_boundary, SelectedColor, plotbase::dmCopy, m_fillStyle, 1,
                           psDot, 0xFFFFFF);
}

void GVectorHatch::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    // Xor drawing can be undone by drawing the same area once more.
    GDrawFunc2d::fillXPoly(dc, trans, m_boundary, ElasticColor, plotbase::dmXor, m_fillStyle, 1,
                           psSolid, 0xFFFFFF);
}
