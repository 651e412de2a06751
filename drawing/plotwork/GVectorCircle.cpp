#include "GVectorCircle.h"

#include "GVectorLineBase.h"
#include "PlotStream.h"

#include <curves/CArc2d.h>
#include <GDrawFunc2d.h>

#include <cmath>

GVectorCircle::GVectorCircle(int id, GPlotwork *owner, int color)
    : GPlotworkItem(vdiCircle, id, owner, color, 1)
{}

void GVectorCircle::makeLoop(const vmk::CVec2 &centre, double radius)
{
    m_circleLoop.Clear();
    m_circleLoop.AddCurve(new vmk::CArc2d(centre, radius, 0.0, M_PI));
    m_circleLoop.AddCurve(new vmk::CArc2d(centre, radius, M_PI, 2 * M_PI));
}

void GVectorCircle::setCircle(const vmk::CVec2 &centre, double radius)
{
    makeLoop(centre, radius);
    buildOutRect();
    doDataChanged();
}

void GVectorCircle::buildOutRect()
{
    if (m_circleLoop.CoedgeCount() == 0)
        return;
    const auto &arc = static_cast<const vmk::CArc2d &>(*m_circleLoop.GetCurve(0));
    const double extent = arc.Radius() + (m_lineWidth > 0 ? m_lineWidth * 0.5 : 0.0);
    vmk::CBox2 box;
    box.min = arc.CenterPt() - vmk::CVec2{extent, extent};
    box.max = arc.CenterPt() + vmk::CVec2{extent, extent};
    setOutRect(box);
}

void GVectorCircle::loadPayload(PlotStreamReader &reader)
{
    m_lineWidth = reader.i16();
    m_lineStyle = EnPenStyle(reader.u8());
    const vmk::CVec2 centre = reader.point();
    makeLoop(centre, reader.f64());
}

void GVectorCircle::savePayload(PlotStreamWriter &writer) const
{
    writer.i16(m_lineWidth);
    writer.u8(quint8(m_lineStyle));
    const auto *arc = m_circleLoop.CoedgeCount() > 0
                          ? static_cast<const vmk::CArc2d *>(m_circleLoop.GetCurve(0))
                          : nullptr;
    writer.point(arc ? arc->CenterPt() : vmk::CVec2());
    writer.f64(arc ? arc->Radius() : 0.0);
}

void GVectorCircle::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_circleLoop, m_lineWidth, m_lineStyle, color(),
                               plotbase::dmCopy, 1, true);
}

void GVectorCircle::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_circleLoop, m_lineWidth,
                               GVectorLineBase::selLineStyle(trans, m_lineWidth, m_lineStyle),
                               SelectedColor, plotbase::dmCopy, 1, true);
}

void GVectorCircle::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_circleLoop, m_lineWidth, m_lineStyle, ElasticColor,
                               plotbase::dmXor, 1, true);
}
