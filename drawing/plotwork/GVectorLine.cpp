/*
 * Implements the straight line item around one owned curve, which is the source for grips, saving,
 * copying and drawing. New ends replace the curve through setCurve, which also rebuilds the out
 * rect. The end point members are filled on the way to a new curve and are not updated by edits
 * made to the curve itself.
 */
#include "GVectorLine.h"

#include "GVDICoordData.h"
#include "GVDIVisitor.h"
#include "PlotStream.h"

#include <GDrawFunc2d.h>
#include <curves/CLine2d.h>

GVectorLine::GVectorLine(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel)
    : GVectorLineBase(owner, id, color, kind, displayLevel)
    , m_curve(std::make_unique<vmk::CLine2d>())
{}

GVectorLine::~GVectorLine() = default;

void GVectorLine::setPoints(const vmk::CVec2 &start, const vmk::CVec2 &end)
{
    m_startPoint = start;
    m_endPoint = end;
    setCurve(std::make_unique<vmk::CLine2d>(start, end));
    // False is enough, as setCurve has just rebuilt the out rect.
    doDataChanged(false);
}

// Only the ends are used, so an arc given here becomes its chord.
void GVectorLine::setxLine(const vmk::CCurve2d &curve)
{
    setPoints(curve.StartPoint(), curve.EndPoint());
}

void GVectorLine::initXLine()
{
    m_startPoint = {};
    m_endPoint = {};
    setCurve(std::make_unique<vmk::CLine2d>());
}

void GVectorLine::setCurve(std::unique_ptr<vmk::CCurve2d> curve)
{
    m_curve = std::move(curve);
    buildOutRect();
}

void GVectorLine::assign(const GPlotworkItem &other)
{
    if (const auto *line = dynamic_cast<const GVectorLine *>(&other)) {
        // Both ends are copied before the curve is replaced, so assigning an item to itself works.
        // Being read through the virtual xLine, they are right for an arc item as source too.
        m_startPoint = line->xLine()->StartPoint();
        m_endPoint = line->xLine()->EndPoint();
        setCurve(std::make_unique<vmk::CLine2d>(m_startPoint, m_endPoint));
    }
    GVectorLineBase::assign(other);
}

std::unique_ptr<GVDICoordData> GVectorLine::createCoordData() const
{
    return std::make_unique<GVDILineCoordData>(id(), *xLine());
}

void GVectorLine::setCoordData(const GVDICoordData &data)
{
    if (const auto *line = coordDataOf<GVDILineCoordData>(data))
        setxLine(line->curve());
}

vmk::CVec2 GVectorLine::grip(int index) const
{
    if (index == 0)
        return m_curve->StartPoint();
    if (index == 1)
        return m_curve->EndPoint();
    // Halfway by parameter, so the point lies on the curve even when that is an arc.
    return m_curve->GetPoint((m_curve->StartParam() + m_curve->EndParam()) / 2);
}

void GVectorLine::accept(GVDIVisitor &visitor)
{
    visitor.visitLine(*this);
    afterVisit(visitor);
}

void GVectorLine::doLoadFromStream(PlotStreamReader &reader)
{
    GVectorLineBase::doLoadFromStream(reader);
    // Two statements keep the start before the end in the stream; as arguments of one call their
    // order would be open.
    m_startPoint = reader.point();
    m_endPoint = reader.point();
    m_curve = std::make_unique<vmk::CLine2d>(m_startPoint, m_endPoint);
}

void GVectorLine::saveToStream(PlotStreamWriter &writer) const
{
    GVectorLineBase::saveToStream(writer);
    // Taken from the curve and not from the point members, which do not follow edits made through
    // xLine.
    writer.point(m_curve->StartPoint());
    writer.point(m_curve->EndPoint());
}

void GVectorLine::drawPlain(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
                            plotbase::EnDrawMode mode) const
{
    GDrawFunc2d::drawXLine(dc, trans, *m_curve, lineWidth(), style, color, mode);
}
