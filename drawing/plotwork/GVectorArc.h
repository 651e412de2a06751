#pragma once

#include "GVectorLine.h"

// An arc item: a line item whose curve is an arc when its stored radius is not zero. Stored
// ends that coincide make a full circle (or, for the types of up to half a circle, an arc
// without sweep); a stored radius above GDrawFunc2d::MaxArcRadius makes the straight line
// between the ends, as such an arc is drawn, and is written back as it was read.
class PLOTWORK_EXPORT GVectorArc : public GVectorLine
{
public:
    GVectorArc(GPlotwork *owner, int id, int color, EnVDIType kind = vdiArc,
               int displayLevel = vdiDisplayLevel(vdiArc));

    // Told by the curve itself, so that it cannot disagree with what is saved and drawn.
    bool isArc() const;
    // The arc from start to end with the radius and arc type (1 to 4), a full circle for ends
    // that coincide (see plotbase::arcFromEnds); false when they make no arc.
    bool setArc(const vmk::CVec2 &start, const vmk::CVec2 &end, double radius, int arcType);
    // A line makes the item straight, an arc makes it that arc; other curves change nothing.
    void setxLine(const vmk::CCurve2d &curve) override;
    // A new arc: an empty arc curve, ends (0, 0).
    void initXLine() override;
    using GVectorLine::initXLine;
    void assign(const GPlotworkItem &other) override;
    std::unique_ptr<GVDICoordData> createCoordData() const override;
    void setCoordData(const GVDICoordData &data) override;
    void accept(GVDIVisitor &visitor) override;

protected:
    void doLoadFromStream(PlotStreamReader &reader) override;
    void saveToStream(PlotStreamWriter &writer) const override;

private:
    // The radius and arc type of a stored arc held as the straight line between its ends.
    double m_straightRadius = 0.0;
    quint8 m_straightArcType = 0;
};
