#pragma once

#include "GPlotworkItem.h"

#include <GDrawFunc2d.h>

// A text item; its box is the world extent of the text, so that views find and paint it.
class PLOTWORK_EXPORT GVectorText : public GPlotworkItem
{
public:
    GVectorText(int id, GPlotwork *owner, int color);

    const GTextParams &textParams() const { return m_text; }
    void setText(const GTextParams &text);

    void buildOutRect() override;
    void doDrawNormal(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawSelected(QPainter *dc, const GCoordTrans &trans) const override;
    void doDrawElastic(QPainter *dc, const GCoordTrans &trans) const override;

    // Only bold and italic travel in streams: 0 neither, 1 bold, 2 italic, 3 both; any other
    // set is stored as 0.
    static int fontStyleToInt(unsigned fontStyle);
    static unsigned intToFontStyle(int value);

protected:
    void loadPayload(PlotStreamReader &reader) override;
    void savePayload(PlotStreamWriter &writer) const override;

private:
    GTextParams m_text;
};
