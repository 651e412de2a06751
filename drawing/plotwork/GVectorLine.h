#pragma once

#include "GVectorLineBase.h"

#include <curves/CCurve2d.h>

#include <memory>

// A straight line item; the arc item derives from it and keeps an arc as its curve.
class PLOTWORK_EXPORT GVectorLine : public GVectorLineBase
{
public:
    GVectorLine(GPlotwork *owner, int id, int color, EnVDIType kind = vdiLine,
                int displayLevel = vdiDisplayLevel(vdiLine));
    ~GVectorLine() override;

    void setPoints(const vmk::CVec2 &start, const vmk::CVec2 &end);
    // Back to the state of a new item: both ends (0, 0) and the kind's empty curve; no change
    // is reported.
    virtual void initXLine();
    // Does nothing: the ends are set through setPoints or setxLine.
    virtual void initXLine(const vmk::CVec2 &, const vmk::CVec2 &) {}
    // The item's curve, owned by the item and never null; edits through it are followed by
    // accept's report. A kind that overrides one form overrides both.
    virtual const vmk::CCurve2d *xLine() const { return m_curve.get(); }
    virtual vmk::CCurve2d *xLine() { return m_curve.get(); }
    // Takes the given curve's ends (an arc item also its shape).
    virtual void setxLine(const vmk::CCurve2d &curve);

    int xLineCount() const override { return 1; }
    const vmk::CCurve2d *xLines(int) const override { return xLine(); }
    // 0 the start, 1 the end, any other the middle.
    int gripCount() const override { return 3; }
    vmk::CVec2 grip(int index) const override;
    void assign(const GPlotworkItem &other) override;
    std::unique_ptr<GVDICoordData> createCoordData() const override;
    void setCoordData(const GVDICoordData &data) override;
    void accept(GVDIVisitor &visitor) override;

protected:
    void doLoadFromStream(PlotStreamReader &reader) override;
    void saveToStream(PlotStreamWriter &writer) const override;
    void drawPlain(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
                   plotbase::EnDrawMode mode) const override;
    void setCurve(std::unique_ptr<vmk::CCurve2d> curve);
    // The ends read from the stream, before the curve is built from them.
    vmk::CVec2 m_startPoint;
    vmk::CVec2 m_endPoint;

private:
    std::unique_ptr<vmk::CCurve2d> m_curve;
};
