#pragma once

#include "GVectorLineBase.h"

#include <curves/CCurve2d.h>

#include <memory>

// A straight line item; the arc item derives from it and keeps an arc as its curve.
class PLOTWORK_EXPORT GVectorLine : public GVectorLineBase
{
public:
    GVectorLine(int id, GPlotwork *owner, int color);
    ~GVectorLine() override;

    // The item's curve, owned by the item.
    const vmk::CCurve2d &xLine() const { return *m_curve; }
    void setPoints(const vmk::CVec2 &start, const vmk::CVec2 &end);

    void buildOutRect() override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

protected:
    GVectorLine(EnVDIType kind, int id, GPlotwork *owner, int color);
    void loadPayload(PlotStreamReader &reader) override;
    void savePayload(PlotStreamWriter &writer) const override;
    void setCurve(std::unique_ptr<vmk::CCurve2d> curve);
    // The ends read from the stream, before the curve is built from them.
    vmk::CVec2 m_startPoint;
    vmk::CVec2 m_endPoint;

private:
    std::unique_ptr<vmk::CCurve2d> m_curve;
};
