#pragma once

#include "GPlotworkItem.h"
#include "LineMarks.h"

#include <CRefPtr.h>
#include <PlotbaseTypes.h>
#include <curves/CCurve2d.h>

#include <vector>

// Line-like items (line, arc, polyline): a pen and a mark at each end. Drawing, box and hit
// tests work on the item's curves (its x-lines) together with its marks.
class PLOTWORK_EXPORT GVectorLineBase : public GPlotworkItem
{
public:
    // Fresh geometries: mark lines, arcs and loops and copies of the item's curves.
    using XLineList = std::vector<vmk::CRefPtr<vmk::CGeometry>>;

    using GPlotworkItem::GPlotworkItem;

    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    EnPenStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(EnPenStyle style);
    int startMarkSize() const { return m_startMarkSize; }
    void setStartMarkSize(int size);
    int endMarkSize() const { return m_endMarkSize; }
    void setEndMarkSize(int size);
    EnMarkStyle startMarkStyle() const { return m_startMarkStyle; }
    void setStartMarkStyle(EnMarkStyle style);
    EnMarkStyle endMarkStyle() const { return m_endMarkStyle; }
    void setEndMarkStyle(EnMarkStyle style);
    // Dotted when the line is a single pixel wide, so that a selected line stays visible.
    static EnPenStyle selLineStyle(const GCoordTrans &trans, int lineWidth, EnPenStyle style);

    virtual int xLineCount() const = 0;
    // The item's own curve at the index, owned by the item.
    virtual const vmk::CCurve2d *xLines(int index) const = 0;
    void assign(const GPlotworkItem &other) override;
    std::vector<GVDEPropType> propTypes() const override;
    QString propValue(GVDEPropType type) const override;
    void setPropValue(GVDEPropType type, const QString &value) override;

    void buildOutRect() override;
    bool hitTest(const vmk::CVec2 &p, double tolerance) const override;
    bool hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

protected:
    // The marks turned into geometry around copies of the item's curves: a start arrow first as
    // three lines, a dot as a loop of two arcs, hooks and bends reversed at the start so that
    // they run on into the curves.
    XLineList createXLinesWithMark() const;
    void doLoadFromStream(PlotStreamReader &reader) override;
    void saveToStream(PlotStreamWriter &writer) const override;
    EnPenStyle selLineStyle(const GCoordTrans &trans) const
    {
        return selLineStyle(trans, m_lineWidth, m_lineStyle);
    }
    // Draws the item without marks, the way of its kind.
    virtual void drawPlain(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
                           plotbase::EnDrawMode mode) const = 0;
    // Draws the curves with their marks: arrows and dots filled, the rest as one polyline.
    void doDrawLine(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
                    plotbase::EnDrawMode mode) const;

private:
    void draw(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
              plotbase::EnDrawMode mode) const;
    void appendMark(XLineList &list, bool atStart) const;
    vmk::CBox2 elementBox(const vmk::CGeometry &element) const;
    bool xLineHitTest(const vmk::CVec2 &p, double tolerance, const vmk::CGeometry &element) const;
    bool xLineHitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance,
                        const vmk::CGeometry &element) const;
    template<class T>
    void changeField(T &field, T value);

    qint16 m_endMarkSize = 0;
    EnMarkStyle m_endMarkStyle = msNone;
    EnPenStyle m_lineStyle = psSolid;
    qint16 m_lineWidth = 0;
    qint16 m_startMarkSize = 0;
    EnMarkStyle m_startMarkStyle = msNone;
};
