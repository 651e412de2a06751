#include "GVectorHatch.h"

#include "PlotStream.h"
#include "VertexRecords.h"

#include <GDrawFunc2d.h>

GVectorHatch::GVectorHatch(int id, GPlotwork *owner, int color)
    : GPlotworkItem(vdiHatch, id, owner, color, 0)
{}

void GVectorHatch::setXPoly(const vmk::CLoop &loop)
{
    m_boundary.Clear();
    for (int i = 0; i < loop.CoedgeCount(); ++i)
        m_boundary.AddCurve(loop.GetCurve(i), true);
    buildOutRect();
    doDataChanged();
}

void GVectorHatch::setFillStyle(EnBrushStyle style)
{
    if (style != m_fillStyle) {
        m_fillStyle = style;
        doDataChanged();
    }
}

void GVectorHatch::buildOutRect()
{
    setOutRect(m_boundary.Box());
}

void GVectorHatch::loadPayload(PlotStreamReader &reader)
{
    m_fillStyle = EnBrushStyle(reader.u8());
    VertexRecords::readBoundary(reader, m_boundary);
}

void GVectorHatch::savePayload(PlotStreamWriter &writer) const
{
    writer.u8(quint8(m_fillStyle));
    VertexRecords::writeBoundary(writer, m_boundary);
}

void GVectorHatch::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::fillXPoly(dc, trans, m_boundary, color(), plotbase::dmCopy, m_fillStyle, 0,
                           psSolid, 0xFFFFFF);
}

void GVectorHatch::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::fillXPoly(dc, trans, m_boundary, SelectedColor, plotbase::dmCopy, m_fillStyle, 1,
                           psDot, 0xFFFFFF);
}

void GVectorHatch::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::fillXPoly(dc, trans, m_boundary, ElasticColor, plotbase::dmXor, m_fillStyle, 1,
                           psSolid, 0xFFFFFF);
}
