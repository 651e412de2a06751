#pragma once

#include "GCoordTrans.h"
#include "PlotbaseTypes.h"

#include <curves/CLoop.h>

#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// The text arguments of the text functions: what, where (world), how large, how aligned and
// in which colours.
struct PLOTBASE_EXPORT GTextParams
{
    QString text;
    vmk::CVec2 insertPt;
    double angle = 0.0; // radians, anticlockwise
    // Each text function says how it reads the height (world units, points or pixels).
    double height = 0.0;
    EnHorizAlignment horzAlignment = haLeft;
    EnVertAlignment vertAlignment = vaTop;
    QString fontName;
    unsigned fontStyle = 0; // bits of EnFontStyle
    int color = 0;
    int backColor = 0xFFFFFF;
    bool transparent = true;

    bool operator==(const GTextParams &o) const
    {
        return text == o.text && insertPt == o.insertPt && angle == o.angle && height == o.height &&
               horzAlignment == o.horzAlignment && vertAlignment == o.vertAlignment &&
               fontName == o.fontName && fontStyle == o.fontStyle && color == o.color &&
               backColor == o.backColor && transparent == o.transparent;
    }
    bool operator!=(const GTextParams &o) const { return !(*this == o); }
};

// The drawing primitives of the 2D drawing, over a QPainter on a raster device. Every call sets
// up its own pen, brush, font and composition and restores the painter afterwards. Strokes and
// fills paint on a black background: the gaps of a styled pen or a hatch show black where the
// painter's background mode is opaque. Geometry that is not finite draws nothing.
//
// Widths of lines, curves, polylines, arcs and circles: 0 or more are world units, negative are
// pixels; the pen is at least minWidth pixels wide, and one pixel or less is a cosmetic pen.
// drawPolyline, drawRect and drawRectElastic read their width as world units only. A stroke
// with the hollow brush style draws nothing.
class PLOTBASE_EXPORT GDrawFunc2d
{
public:
    // Arcs of a larger radius are drawn as the straight line between their ends.
    static constexpr double MaxArcRadius = 1e8;

    static void drawPixel(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &point,
                          int color, plotbase::EnDrawMode mode);
    // The stroke runs from start to end; the offset moves only the outline, a closed band of
    // outlineWidth world units around the line (none when outlineWidth is 0 or less) drawn
    // thin in the outline pen and colour. A positive offset moves to the left of the line.
    static void drawLine(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &start,
                         const vmk::CVec2 &end, double width, double offset, EnPenStyle style,
                         int color, plotbase::EnDrawMode mode, EnBrushStyle brush, int outlineWidth,
                         EnPenStyle outlinePen, int outlineColor, int minWidth);
    // The arc from start to end of the radius and arc type (1 to 4), moved by the offset (to
    // the left of its direction), stroked with a pen no wider than its device diameter. A
    // radius above MaxArcRadius, or a negative one, draws the straight line between the ends
    // with the pen the arc would have had. Ends on one device pixel draw a full circle for the
    // types of more than half a circle and nothing for the others. An unknown arc type draws
    // nothing.
    static void drawArc(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &start,
                        const vmk::CVec2 &end, double radius, int arcType, double width,
                        double offset, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                        EnBrushStyle brush, int outlineWidth, EnPenStyle outlinePen,
                        int outlineColor, int minWidth);
    // The circle of radius - offset, as its upper and then its lower half. With outlineWidth
    // above 0 the two edges of the wide stroke are drawn as well, as thin circles in the
    // outline pen and colour. A circle whose radius the offset makes negative draws nothing.
    static void drawCircle(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &centre,
                           double radius, double width, double offset, EnPenStyle style, int color,
                           plotbase::EnDrawMode mode, EnBrushStyle brush, int outlineWidth,
                           EnPenStyle outlinePen, int outlineColor, int minWidth);
    // A line by drawLine, an arc by the steps of drawArc about its own centre (moved by the
    // offset to the left of its direction, outlined when outlineWidth is above 0). Other curves
    // draw nothing.
    static void drawXLine(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                          double width, double offset, EnPenStyle style, int color,
                          plotbase::EnDrawMode mode, EnBrushStyle brush, int outlineWidth,
                          EnPenStyle outlinePen, int outlineColor, int minWidth);
    // The same with a solid brush, no offset and no outline.
    static void drawXLine(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                          double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                          int minWidth = 1);
    // The chain of curves as one stroke, arcs in 36 to 360 pieces a turn by their size on the
    // screen; closed joins the last point to the first. A chain on one device pixel draws
    // nothing. The caller's loop is not changed. The unnamed arguments are not used.
    static void drawXPolyline(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                              double width, double, EnPenStyle style, int color,
                              plotbase::EnDrawMode mode, EnBrushStyle brush, int minWidth,
                              bool closed, int, EnPenStyle, int);
    // The same with a solid brush.
    static void drawXPolyline(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                              double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                              int minWidth = 1, bool closed = false);
    // drawXPolyline, closed.
    static void drawXPoly(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                          double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                          int minWidth);
    // The points joined in order; fewer than two draw nothing.
    static void drawPolyline(QPainter *dc, const GCoordTrans &trans,
                             const std::vector<vmk::CVec2> &points, double width, int color,
                             EnPenStyle style, plotbase::EnDrawMode mode, int minWidth);
    static void drawRect(QPainter *dc, const GCoordTrans &trans, const vmk::CBox2 &box,
                         double width, EnPenStyle style, int color, plotbase::EnDrawMode mode,
                         int minWidth);
    // The rubber band between two corners, always exclusive-or: drawn twice, it is gone. The
    // two unnamed widths are not used.
    static void drawRectElastic(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &corner,
                                const vmk::CVec2 &oppositeCorner, double, double, double width,
                                EnPenStyle style, int color);

    // Fills a closed copy of the loop; the caller's loop is left as it is.
    static void fillXPoly(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                          int fillColor, plotbase::EnDrawMode mode, EnBrushStyle brush,
                          int borderWidth, EnPenStyle borderStyle, int borderColor);
    static void fillRect(QPainter *dc, const GCoordTrans &trans, const vmk::CBox2 &box,
                         int fillColor, plotbase::EnDrawMode mode, EnBrushStyle brush,
                         int borderWidth, EnPenStyle borderStyle, int borderColor);
    static void fillCircle(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &centre,
                           double radius, int fillColor, plotbase::EnDrawMode mode,
                           EnBrushStyle brush, int borderWidth, EnPenStyle borderStyle,
                           int borderColor);
    static void drawDiagCross(QPainter *dc, const GCoordTrans &trans, const vmk::CVec2 &centre,
                              double size, int penWidth, EnPenStyle style, int color,
                              plotbase::EnDrawMode mode);
    // Fills the device polygon; a border width of 0 draws no border.
    static void fillPolygon_DC(QPainter *dc, const vmk::TVec2<int> *points, int count,
                               int fillColor, EnBrushStyle brush, plotbase::EnDrawMode mode,
                               int borderWidth, EnPenStyle borderStyle, int borderColor);
    // Fills a copy of the shape turned by angle about base and, when target is not base,
    // moved by target taken as a displacement (the shape is drawn about the origin).
    static void drawPoint(QPainter *dc, const GCoordTrans &trans, const vmk::CLoop &shape,
                          const vmk::CVec2 &base, const vmk::CVec2 &target, double angle,
                          int fillColor, plotbase::EnDrawMode mode, EnBrushStyle brush,
                          int borderWidth, EnPenStyle borderStyle, int borderColor);
    // The curve with an open arrow head (two barbs of headLength, headAngle apart) at its end.
    // The offset moves an arc's stroke to the left of its direction, as drawArc does; a line's
    // stroke and the barbs run between their own ends.
    static void drawArrow(QPainter *dc, const GCoordTrans &trans, const vmk::CCurve2d &curve,
                          double width, double headLength, double headAngle, double offset,
                          EnPenStyle style, int color, plotbase::EnDrawMode mode);
    // The chain (not offset) with an arrow head at the end of its last curve.
    static void drawPArrow(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                           double width, double headLength, double headAngle, double offset,
                           EnPenStyle style, int color, plotbase::EnDrawMode mode);
    // Direction arrows along a path: the middle half of every curve but the last, each ending in
    // a head; the path itself is not drawn. The unnamed double is not used.
    static void drawPMultiArrow(QPainter *dc, const GCoordTrans &trans,
                                const vmk::CCoedgeList &loop, double width, double headLength,
                                double headAngle, double, EnPenStyle style, int color,
                                plotbase::EnDrawMode mode);

    // Texts. A single line is drawn whole (line feeds are not read), anchored at its insert
    // point by its alignments and turned by its angle; opaque texts fill their cell with the
    // background colour first. A pixel height below 0 is a character height, above 0 a cell
    // height (the character height with the font's internal leading), 0 the default height.
    //
    // The height in world units, scaling with the view.
    static void drawScaleText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                              plotbase::EnDrawMode mode);
    // Above 0 the height is in world units, otherwise it is the pixel height itself.
    static void drawScaleTextVII(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                                 plotbase::EnDrawMode mode);
    // The text at a character height of the point size, whatever the zoom; the text's own
    // height is not used.
    static void drawFixedText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                              int pointSize, plotbase::EnDrawMode mode);
    // The pixel height of a point size on the painter's device (half pixels away from zero).
    static int getFontHeight(QPainter *dc, int pointSize);
    // Texts of several lines, split at line feeds only (a carriage return before one stays in
    // its line); empty lines are skipped and take no room. Each line goes below the one before
    // by the line spacing, along the text's turned up direction.
    //
    // Lines by drawScaleText, spaced by the absolute height.
    static void drawScaleWrapText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                                  plotbase::EnDrawMode mode);
    // Lines by drawScaleTextVII, spaced by the height in world units.
    static void drawScaleWrapTextVII(QPainter *dc, const GCoordTrans &trans,
                                     const GTextParams &text, plotbase::EnDrawMode mode);
    // Lines at a character height of the point size, spaced by the point size read as pixels.
    static void drawWrapText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                             int pointSize, plotbase::EnDrawMode mode);
    // The same with the lines given, empty ones included (they keep their room); the text's own
    // text is not used.
    static void drawWrapText(QPainter *dc, const GCoordTrans &trans, const QStringList &lines,
                             const GTextParams &text, int pointSize, plotbase::EnDrawMode mode);
    // The lines the wrapped drawings draw: the text split at line feeds, empty lines left out.
    static QStringList wrapLines(const QString &text);
    // Where a text above a curve goes, at the fraction t of its length (a line running down to
    // the left counts from its end; an arc prefers its top or bottom point, else its middle),
    // lifted off the curve; an arc sets the angle to 0.
    static void calcTextAboveLineParam(const GCoordTrans &trans, const vmk::CCurve2d &curve,
                                       double t, double &angle, vmk::CVec2 &position);
    // A horizontal text above a curve at the text's world height; the text's own position and
    // angle are not used.
    static void drawScaledTextAboveLine(QPainter *dc, const GCoordTrans &trans,
                                        const GTextParams &text, const vmk::CCurve2d &curve,
                                        double t, plotbase::EnDrawMode mode);
    static void drawFixedTextAboveLine(QPainter *dc, const GCoordTrans &trans,
                                       const GTextParams &text, const vmk::CCurve2d &curve,
                                       double t, int pointSize, plotbase::EnDrawMode mode);
    // Kept for callers of the text interface; they measure nothing: the outline of a text at a
    // point size is an empty loop and the width of a single text 0.
    static vmk::CLoop getDrawTextPoly(QPainter *dc, const GTextParams &text, int pointSize,
                                      const GCoordTrans &trans);
    static int getSingleTextWidth(const QString &text, const QString &faceName, int pointSize,
                                  const GCoordTrans &trans);
    // The pen width in pixels of a line of the given width.
    static int pixelWidth(const GCoordTrans &trans, double width, int minWidth);
};

// The width in pixels of the text on the screen at the pixel height (above 0 a cell height,
// below 0 a character height, 0 the default height); 0 without fonts.
PLOTBASE_EXPORT int getDrawTextWidth(const QString &text, const QString &faceName, int height,
                                     unsigned fontStyle);
