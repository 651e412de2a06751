#pragma once

#include "GPlotworkItem.h"

#include <curves/CLoop.h>
#include <PlotbaseTypes.h>

// A circle item, kept as a closed loop of two half-circle arcs.
class PLOTWORK_EXPORT GVectorCircle : public GPlotworkItem
{
public:
    GVectorCircle(int id, GPlotwork *owner, int color);

    // The circle as a closed loop (owned by the item).
    const vmk::CLoop &asXCircleLine() const { return m_circleLoop; }
    void setCircle(const vmk::CVec2 &centre, double radius);
    int lineWidth() const { return m_lineWidth; }

    void buildOutRect() override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

protected:
    void loadPayload(PlotStreamReader &reader) override;
    void savePayload(PlotStreamWriter &writer) const override;

private:
    void makeLoop(const vmk::CVec2 &centre, double radius);

    qint16 m_lineWidth = 0;
    EnPenStyle m_lineStyle = psSolid;
    vmk::CLoop m_circleLoop;
};
