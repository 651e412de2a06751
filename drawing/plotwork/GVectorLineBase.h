#pragma once

#include "GPlotworkItem.h"

#include <PlotbaseTypes.h>

// Line-like items (line, arc, polyline): a pen and a mark at each end.
class PLOTWORK_EXPORT GVectorLineBase : public GPlotworkItem
{
public:
    using GPlotworkItem::GPlotworkItem;

    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    EnPenStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(EnPenStyle style);
    int startMarkSize() const { return m_startMarkSize; }
    int endMarkSize() const { return m_endMarkSize; }
    int startMarkStyle() const { return m_startMarkStyle; }
    int endMarkStyle() const { return m_endMarkStyle; }
    // Dotted when the line is a single pixel wide, so that a selected line stays visible.
    static EnPenStyle selLineStyle(const GCoordTrans &trans, int lineWidth, EnPenStyle style);

protected:
    void loadPayload(PlotStreamReader &reader) override;
    void savePayload(PlotStreamWriter &writer) const override;
    EnPenStyle selLineStyle(const GCoordTrans &trans) const
    {
        return selLineStyle(trans, m_lineWidth, m_lineStyle);
    }

private:
    qint16 m_endMarkSize = 0;
    quint8 m_endMarkStyle = 0;
    EnPenStyle m_lineStyle = psSolid;
    qint16 m_lineWidth = 0;
    qint16 m_startMarkSize = 0;
    quint8 m_startMarkStyle = 0;
};
