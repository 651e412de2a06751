/*
 * Keeps a chain of curves as the item's own copy and passes most work on: grips to loopgrips,
 * records to VertexRecords, hit tests and marks to the line base. New geometry from assign or
 * coordinate data enters through setPolyline, which reports it without comparing, while loading
 * fills the loop straight from the stream.
 */
#include "GVectorPolyline.h"

#include "GVDICoordData.h"
#include "GVDIVisitor.h"
#include "LoopCopy.h"
#include "LoopGrips.h"
#include "VertexRecords.h"

#include <GDrawFunc2d.h>

GVectorPolyline::GVectorPolyline(GPlotwork *owner, int id, int color, EnVDIType kind,
                                 int displayLevel)
    : GVectorLineBase(owner, id, color, kind, displayLevel)
{}

void GVectorPolyline::setPolyline(const vmk::CLoop &loop)
{
    copyCurves(loop, m_loop);
    doDataChanged(true);
}

void GVectorPolyline::assign(const GPlotworkItem &other)
{
    // The curves are copied and reported before the base part is assigned; a line item of another
    // kind skips this step.
    if (const auto *polyline = dynamic_cast<const GVectorPolyline *>(&other))
        setPolyline(polyline->m_loop);
    GVectorLineBase::assign(other);
}

std::unique_ptr<GVDICoordData> GVectorPolyline::createCoordData() const
{
    return std::make_unique<GVDIPolylineCoordData>(id(), m_loop);
}

void GVectorPolyline::setCoordData(const GVDICoordData &data)
{
    if (const auto *polyline = coordDataOf<GVDIPolylineCoordData>(data))
        setPolyline(polyline->loop());
}

int GVectorPolyline::gripCount() const
{
    return loopgrips::gripCount(m_loop);
}

vmk::CVec2 GVectorPolyline::grip(int index) const
{
    return loopgrips::grip(m_loop, index);
}

void GVectorPolyline::accept(GVDIVisitor &visitor)
{
    visitor.visitPolyline(*this);
    afterVisit(visitor);
}

void GVectorPolyline::doLoadFromStream(PlotStreamReader &reader)
{
    GVectorLineBase::doLoadFromStream(reader);
    // The base record comes first here and in saveToStream; a change of order in one alone would
    // misread the chain.
    VertexRecords::readChain(reader, m_loop);
}

void GVectorPolyline::saveToStream(PlotStreamWriter &writer) const
{
    GVectorLineBase::saveToStream(writer);
    VertexRecords::writeChain(writer, m_loop);
}

void GVectorPolyline::drawPlain(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
                                plotbase::EnDrawMode mode) const
{
    GDrawFunc2d::drawXPolyline(dc, trans, m_loop, lineWidth(), style, color, mode);
}
