#pragma once

#include "GVectorLineBase.h"

#include <curves/CLoop.h>

// A polyline item: an open chain of lines and arcs (a closed outline repeats its first vertex).
class PLOTWORK_EXPORT GVectorPolyline : public GVectorLineBase
{
public:
    GVectorPolyline(int id, GPlotwork *owner, int color);

    const vmk::CLoop &polyline() const { return m_loop; }
    // Copies the curves of the given loop.
    void setPolyline(const vmk::CLoop &loop);

    void buildOutRect() override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

protected:
    void loadPayload(PlotStreamReader &reader) override;
    void savePayload(PlotStreamWriter &writer) const override;

private:
    vmk::CLoop m_loop;
};
