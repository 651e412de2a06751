#pragma once

// What the drawing functions share: colours, pens, brushes, fonts and the painter state one
// call may change. Internal to the drawing base library.

#include "GCoordTrans.h"
#include "PlotbaseTypes.h"

#include <curves/CCoedgeList.h>

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPolygon>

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
// Appends the device points of the curve, leaving out repeats; false (nothing appended) when a
// world point is not finite. An arc is cut into equal pieces of at most 1/n of a turn, n from
// 36 to 360 by its pixel radius against the screen height (144 * radius / height); other
// curves into chords of about a quarter pixel.
bool appendDevicePoints(const GCoordTrans &trans, const vmk::CCurve2d &curve, QPolygon &points);
bool chainDevicePoints(const GCoordTrans &trans, const vmk::CCoedgeList &loop, QPolygon &points);
// The pixel width of a width argument: world units when 0 or more, pixels when negative.
int widthInPixels(const GCoordTrans &trans, double width);

// Fonts exist only under a GUI application; without one Qt would crash.
bool haveFonts();
QFont makeFont(const QString &faceName, int pixelSize, unsigned fontStyle);

} // namespace plotbase::detail
