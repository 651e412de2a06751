#pragma once

#include "GVectorLineBase.h"

#include <curves/CLoop.h>

// A polyline item: an open chain of lines and arcs (a closed outline repeats its first vertex).
class PLOTWORK_EXPORT GVectorPolyline : public GVectorLineBase
{
public:
    GVectorPolyline(GPlotwork *owner, int id, int color, EnVDIType kind = vdiPolyline,
                    int displayLevel = vdiDisplayLevel(vdiPolyline));

    const vmk::CLoop &polyline() const { return m_loop; }
    // Edits through it are followed by accept's report.
    vmk::CLoop &polyline() { return m_loop; }
    // Copies the curves of the given loop.
    void setPolyline(const vmk::CLoop &loop);

    int xLineCount() const override { return m_loop.CoedgeCount(); }
    const vmk::CCurve2d *xLines(int index) const override { return m_loop.GetCurve(index); }
    int gripCount() const override;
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

private:
    vmk::CLoop m_loop;
};
