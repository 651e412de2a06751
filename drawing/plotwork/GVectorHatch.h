#pragma once

#include "GPlotworkItem.h"

#include <curves/CLoop.h>
#include <PlotbaseTypes.h>

// A filled area: a closed boundary of lines and arcs and a brush style.
class PLOTWORK_EXPORT GVectorHatch : public GPlotworkItem
{
public:
    GVectorHatch(int id, GPlotwork *owner, int color);

    const vmk::CLoop &xPoly() const { return m_boundary; }
    void setXPoly(const vmk::CLoop &loop);
    EnBrushStyle fillStyle() const { return m_fillStyle; }
    // A change marks the drawing modified.
    void setFillStyle(EnBrushStyle style);

    void buildOutRect() override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

protected:
    void loadPayload(PlotStreamReader &reader) override;
    void savePayload(PlotStreamWriter &writer) const override;

private:
    EnBrushStyle m_fillStyle = bsSolid;
    vmk::CLoop m_boundary;
};
