#pragma once

// What the drawing functions share: colours, pens, brushes, fonts and the painter state one
// call may change. Internal to the drawing base library.

#include "GCoordTrans.h"
#include "PlotbaseTypes.h"

#include <curves/CArc2d.h>
#include <curves/CCoedgeList.h>

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPolygon>

#include <vector>

class QPainter;

namespace plotbase::detail {

// A COLORREF (0x00BBGGRR); a negative colour is the system background colour.
QColor toQColor(int colorRef);
// A pixel width below 0 is no pen, 0 and 1 a cosmetic one-pixel pen, wider a geometric pen
// with mitred joints and flat ends. The brush style of a stroke hatches wide pens.
QPen makePen(int pixelWidth, int color, EnPenStyle style, EnBrushStyle brush = bsSolid);
QBrush makeBrush(EnBrushStyle style, int color);

// Saves the painter and sets the composition of the draw mode; restores it when it goes.
// Inactive (nothing may be drawn) without a painter, for a draw mode that draws nothing and,
// for strokes, for a hollow brush. A stroke also sets a black background: the gaps of a styled
// pen show black where the caller's background mode is opaque.
class PainterScope
{
public:
    PainterScope(QPainter *dc, EnDrawMode mode);
    PainterScope(QPainter *dc, EnDrawMode mode, EnBrushStyle strokeBrush);
    ~PainterScope();
    PainterScope(const PainterScope &) = delete;
    PainterScope &operator=(const PainterScope &) = delete;
    bool active() const { return m_active; }

private:
    QPainter *m_dc;
    bool m_active = false;
};

bool isFinite(const vmk::CVec2 &p);
QPoint toDevice(const GCoordTrans &trans, const vmk::CVec2 &p);
// Appends the world points of the chain's curves, each curve from its start; false (the points
// are then incomplete) when a point is not finite. An arc is cut into equal pieces of at most
// 1/n of a turn, n from 36 to 360 by its pixel radius against the screen height
// (144 * radius / height); other curves into chords of about a quarter pixel.
bool chainWorldPoints(const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                      std::vector<vmk::CVec2> &points);
// The points of the arc, no chord farther than a quarter pixel from it: for arcs larger than
// the device range, which are drawn point by point.
std::vector<vmk::CVec2> fineArcPoints(const GCoordTrans &trans, const vmk::CArc2d &arc);
// Whether the circle's device square lies within the device limit, so that it can be drawn
// from its device centre and radius.
bool circleFitsDevice(const GCoordTrans &trans, const vmk::CVec2 &centre, double radius);
// The open chain cut to the transform's guard box, each part in device points without
// repeats; parts that fall on one pixel are left out.
std::vector<QPolygon> deviceRuns(const GCoordTrans &trans, const std::vector<vmk::CVec2> &points);
// The closed outline cut to the guard box, in device points without repeats.
QPolygon deviceOutline(const GCoordTrans &trans, const std::vector<vmk::CVec2> &points);
// The pixel width of a width argument: world units when 0 or more, pixels when negative.
int widthInPixels(const GCoordTrans &trans, double width);

// Fonts exist only under a GUI application; without one Qt would crash.
bool haveFonts();
QFont makeFont(const QString &faceName, int pixelSize, unsigned fontStyle);

} // namespace plotbase::detail
