/*
 * Declares the hatch item, which holds its boundary and brush style by value and answers the
 * drawing, selection, property and stream calls of GPlotworkItem from them. Code that edits the
 * boundary through the non-const xPoly reports nothing by itself, whereas setXPoly and
 * setFillStyle do.
 */
#pragma once

#include "GPlotworkItem.h"

#include <PlotbaseTypes.h>
#include <curves/CLoop.h>

// A filled area: a closed boundary of lines and arcs and a brush style.
class PLOTWORK_EXPORT GVectorHatch : public GPlotworkItem
{
public:
    // A new hatch has a solid brush and an empty boundary until one is set, assigned or loaded.
    GVectorHatch(GPlotwork *owner, int id, int color, EnVDIType kind = vdiHatch,
                 int displayLevel = vdiDisplayLevel(vdiHatch));

    const vmk::CLoop &xPoly() const { return m_boundary; }
    // Edits through it are followed by accept's report.
    vmk::CLoop &xPoly() { return m_boundary; }
    void setXPoly(const vmk::CLoop &loop);
    EnBrushStyle fillStyle() const { return m_fillStyle; }
    // A change marks the drawing modified.
    void setFillStyle(EnBrushStyle style);

    void assign(const GPlotworkItem &other) override;
    std::unique_ptr<GVDICoordData> createCoordData() const override;
    void setCoordData(const GVDICoordData &data) override;
    std::vector<GVDEPropType> propTypes() const override;
    QString propValue(GVDEPropType type) const override;
    void setPropValue(GVDEPropType type, const QString &value) override;
    void buildOutRect() override;
    // The inside of the area counts as a hit, not just its edge.
    bool hitTest(const vmk::CVec2 &p, double tolerance) const override;
    bool hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const override;
    // Varies with the boundary, unlike the fixed count of a line or circle.
    int gripCount() const override;
    vmk::CVec2 grip(int index) const override;
    void accept(GVDIVisitor &visitor) override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

protected:
    void doLoadFromStream(PlotStreamReader &reader) override;
    void saveToStream(PlotStreamWriter &writer) const override;

private:
    // Written to the stream as one byte.
    EnBrushStyle m_fillStyle = bsSolid;
    vmk::CLoop m_boundary;
};
