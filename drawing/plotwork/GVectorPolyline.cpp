#include "GVectorPolyline.h"

#include "VertexRecords.h"

#include <GDrawFunc2d.h>

GVectorPolyline::GVectorPolyline(int id, GPlotwork *owner, int color)
    : GVectorLineBase(vdiPolyline, id, owner, color, 1)
{}

void GVectorPolyline::setPolyline(const vmk::CLoop &loop)
{
    m_loop.Clear();
    for (int i = 0; i < loop.CoedgeCount(); ++i)
        m_loop.AddCurve(loop.GetCurve(i), true);
    buildOutRect();
    doDataChanged();
}

void GVectorPolyline::buildOutRect()
{
    setOutRect(m_loop.Box());
}

void GVectorPolyline::loadPayload(PlotStreamReader &reader)
{
    GVectorLineBase::loadPayload(reader);
    VertexRecords::readChain(reader, m_loop);
}

void GVectorPolyline::savePayload(PlotStreamWriter &writer) const
{
    GVectorLineBase::savePayload(writer);
    VertexRecords::writeChain(writer, m_loop);
}

void GVectorPolyline::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_loop, lineWidth(), lineStyle(), color(),
                               plotbase::dmCopy);
}

void GVectorPolyline::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_loop, lineWidth(), selLineStyle(trans), SelectedColor,
                               plotbase::dmCopy);
}

void GVectorPolyline::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_loop, lineWidth(), lineStyle(), ElasticColor,
                               plotbase::dmXor);
}
