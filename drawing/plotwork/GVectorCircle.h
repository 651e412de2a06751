#pragma once

#include "GPlotworkItem.h"

#include <PlotbaseTypes.h>
#include <curves/CArc2d.h>
#include <curves/CLoop.h>

// A circle item, kept as a closed loop of two half-circle arcs.
class PLOTWORK_EXPORT GVectorCircle : public GPlotworkItem
{
public:
    GVectorCircle(GPlotwork *owner, int id, int color, EnVDIType kind = vdiCircle,
                  int displayLevel = vdiDisplayLevel(vdiCircle));

    // The circle as a closed loop (owned by the item).
    const vmk::CLoop &asXCircleLine() const { return m_circleLoop; }
    // Edits through it are followed by accept's report.
    vmk::CLoop &asXCircleLine() { return m_circleLoop; }
    void setCircle(const vmk::CVec2 &centre, double radius);
    // The centre of the loop's first arc; (0, 0) without one.
    vmk::CVec2 centerPt() const;
    double radius() const;
    void setCenterPt(const vmk::CVec2 &centre);
    // A radius of 0 becomes 1.
    void setRadius(double radius);
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    EnPenStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(EnPenStyle style);

    void assign(const GPlotworkItem &other) override;
    std::unique_ptr<GVDICoordData> createCoordData() const override;
    void setCoordData(const GVDICoordData &data) override;
    std::vector<GVDEPropType> propTypes() const override;
    QString propValue(GVDEPropType type) const override;
    void setPropValue(GVDEPropType type, const QString &value) override;
    void buildOutRect() override;
    bool hitTest(const vmk::CVec2 &p, double tolerance) const override;
    bool hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const override;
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
    void makeLoop(const vmk::CVec2 &centre, double radius);
    // Applies the edit to each arc of the loop.
    template<class Edit>
    void editArcs(Edit edit);
    // The circle by its centre and radius; nothing when the loop holds no arc.
    void drawAs(QPainter *dc, const GCoordTrans &trans, EnPenStyle style, int color,
                plotbase::EnDrawMode mode) const;
    const vmk::CArc2d *firstArc() const;

    qint16 m_lineWidth = 1;
    EnPenStyle m_lineStyle = psSolid;
    vmk::CLoop m_circleLoop;
};
