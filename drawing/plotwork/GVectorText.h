#pragma once

#include "GPlotworkItem.h"

#include <GDrawFunc2d.h>
#include <curves/CLoop.h>

// A text item; its box is the world extent of the text, so that views find and paint it.
class PLOTWORK_EXPORT GVectorText : public GPlotworkItem
{
public:
    GVectorText(GPlotwork *owner, int id, int color, EnVDIType kind = vdiText,
                int displayLevel = vdiDisplayLevel(vdiText));

    // The text with the item's colour.
    GTextParams textParams() const;
    // The colour stays the item's, so a colour change alone is no change of the text; a change
    // rebuilds the box and is reported.
    void setText(const GTextParams &text);

    // One part of the text each; a change is reported, and a change of what the text
    // covers also rebuilds the box.
    const QString &text() const { return m_text.text; }
    virtual void setText(const QString &text) { setField(&GTextParams::text, text); }
    const QString &fontName() const { return m_text.fontName; }
    void setFontName(const QString &name) { setField(&GTextParams::fontName, name); }
    unsigned fontStyle() const { return m_text.fontStyle; }
    void setFontStyle(unsigned style) { setField(&GTextParams::fontStyle, style); }
    short height() const { return short(m_text.height); }
    void setHeight(short height) { setField(&GTextParams::height, double(height)); }
    EnHorizAlignment horzAlignment() const { return m_text.horzAlignment; }
    void setHorzAlignment(EnHorizAlignment alignment)
    {
        setField(&GTextParams::horzAlignment, alignment);
    }
    EnVertAlignment vertAlignment() const { return m_text.vertAlignment; }
    void setVertAlignment(EnVertAlignment alignment)
    {
        setField(&GTextParams::vertAlignment, alignment);
    }
    bool transparent() const { return m_text.transparent; }
    void setTransparent(bool transparent) { setField(&GTextParams::transparent, transparent); }
    int backColor() const { return m_text.backColor; }
    void setBackColor(int color) { setField(&GTextParams::backColor, color); }
    const vmk::CVec2 &insertPt() const { return m_text.insertPt; }
    // A move shorter than rounding changes nothing.
    void setInsertPt(const vmk::CVec2 &point);
    void setAngle(double angle);
    // The text's rectangle in the world, turned with it; empty for an empty text.
    const vmk::CLoop &outline() const { return m_outline; }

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

    // Only bold and italic travel in streams: 0 neither, 1 bold, 2 italic, 3 both; any other
    // set is stored as 0.
    static int fontStyleToInt(unsigned fontStyle);
    static unsigned intToFontStyle(int value);

protected:
    void doLoadFromStream(PlotStreamReader &reader) override;
    void saveToStream(PlotStreamWriter &writer) const override;

private:
    template<class T>
    void setField(T GTextParams::*field, const T &value)
    {
        GTextParams next = m_text;
        next.*field = value;
        setText(next);
    }

    GTextParams m_text;
    vmk::CLoop m_outline;
};
