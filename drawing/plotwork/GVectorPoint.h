/*
 * Declares a point item whose own state is an insert point, a size and a style on top of what the
 * base keeps. Edits go through the setters, which report them to the base. Coordinate data carries
 * the point alone, while size and style travel as properties.
 */
#pragma once

#include "GPlotworkItem.h"

// A point item: a dot or a diagonal cross of a size at an insert point.
class PLOTWORK_EXPORT GVectorPoint : public GPlotworkItem
{
public:
    // The style is held as an int and saved as one byte; draw takes 0 as a dot and other values as
    // a cross.
    enum PointStyle { ptsDot = 0, ptsCross = 1 };

    GVectorPoint(GPlotwork *owner, int id, int color, EnVDIType kind = vdiPoint,
                 int displayLevel = vdiDisplayLevel(vdiPoint));

    const vmk::CVec2 &insertPt() const { return m_insertPt; }
    void setPoint(const vmk::CVec2 &point, int size, PointStyle style);
    int size() const { return m_size; }
    void setSize(int size);
    int pointStyle() const { return m_pointStyle; }
    void setPointStyle(int style);
    // A move shorter than rounding changes nothing.
    void setInsertPt(const vmk::CVec2 &point);

    void assign(const GPlotworkItem &other) override;
    std::unique_ptr<GVDICoordData> createCoordData() const override;
    void setCoordData(const GVDICoordData &data) override;
    std::vector<GVDEPropType> propTypes() const override;
    QString propValue(GVDEPropType type) const override;
    void setPropValue(GVDEPropType type, const QString &value) override;
    void buildOutRect() override;
    bool hitTest(const vmk::CVec2 &p, double tolerance) const override;
    bool hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const override;
    // The insert point is the one grip, so grip ignores its index.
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
    void draw(QPainter *dc, const GCoordTrans &trans, int color, int mode, bool selected) const;

    vmk::CVec2 m_insertPt;
    // Full extent, not a radius: the default 4 reaches 2 to each side of the point in the box and
    // in hitTest.
    qint16 m_size = 4;
    int m_pointStyle = ptsCross;
};
