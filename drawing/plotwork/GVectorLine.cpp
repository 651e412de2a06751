#include "GVectorLine.h"

#include "PlotStream.h"

#include <curves/CLine2d.h>
#include <GDrawFunc2d.h>

#include <algorithm>

GVectorLine::GVectorLine(int id, GPlotwork *owner, int color)
    : GVectorLine(vdiLine, id, owner, color)
{}

GVectorLine::GVectorLine(EnVDIType kind, int id, GPlotwork *owner, int color)
    : GVectorLineBase(kind, id, owner, color, 1)
    , m_curve(std::make_unique<vmk::CLine2d>())
{}

GVectorLine::~GVectorLine() = default;

void GVectorLine::setPoints(const vmk::CVec2 &start, const vmk::CVec2 &end)
{
    m_startPoint = start;
    m_endPoint = end;
    setCurve(std::make_unique<vmk::CLine2d>(start, end));
    doDataChanged();
}

void GVectorLine::setCurve(std::unique_ptr<vmk::CCurve2d> curve)
{
    m_curve = std::move(curve);
    buildOutRect();
}

void GVectorLine::buildOutRect()
{
    vmk::CBox2 box = m_curve->Box();
    const double half = std::max(0, int(lineWidth())) * 0.5;
    box.min -= vmk::CVec2{half, half};
    box.max += vmk::CVec2{half, half};
    setOutRect(box);
}

void GVectorLine::loadPayload(PlotStreamReader &reader)
{
    GVectorLineBase::loadPayload(reader);
    m_startPoint = reader.point();
    m_endPoint = reader.point();
    m_curve = std::make_unique<vmk::CLine2d>(m_startPoint, m_endPoint);
}

void GVectorLine::savePayload(PlotStreamWriter &writer) const
{
    GVectorLineBase::savePayload(writer);
    writer.point(m_curve->StartPoint());
    writer.point(m_curve->EndPoint());
}

void GVectorLine::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXLine(dc, trans, *m_curve, lineWidth(), lineStyle(), color(),
                           plotbase::dmCopy);
}

void GVectorLine::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXLine(dc, trans, *m_curve, lineWidth(), selLineStyle(trans), SelectedColor,
                           plotbase::dmCopy);
}

void GVectorLine::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    GDrawFunc2d::drawXLine(dc, trans, *m_curve, lineWidth(), lineStyle(), ElasticColor,
                           plotbase::dmXor);
}
