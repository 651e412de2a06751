/*
 * Turns the arguments of drawing calls into Qt pens, brushes, fonts and device points, and
 * brackets the painter state that one call changes. Geometry passes through in two steps: a curve
 * chain or a large arc is first flattened into world points, then those points are cut to the
 * guard box and only afterwards converted to integer device points. A stroke takes the cut as
 * separate open runs, a fill as one closed polygon. Apart from the painter held by a PainterScope,
 * the functions keep no state between calls.
 */
#include "GDrawSupport_p.h"

#include "GuardBoxClip_p.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <curves/CArc2d.h>
#include <curves/Curve2dDiscrete.h>
#include <objects/GeometryType.h>

#include <algorithm>
#include <cmath>

namespace plotbase::detail {

namespace {

Qt::PenStyle toQtPenStyle(EnPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psNull:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Styles without a case, bsClear among them, give NoBrush, which paints nothing; makePen therefore
// keeps bsClear away from makeBrush.
Qt::BrushStyle toQtBrushStyle(EnBrushStyle style)
{
    switch (style) {
    case bsSolid:
        return Qt::SolidPattern;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// The height of the primary screen in pixels; without a screen (no GUI, printing) a common one.
int screenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->size().height() > 0 ? screen->size().height() : 1080;
}

// The pieces a full turn of an arc of the pixel radius is cut into: more for an arc that is
// large on the screen, 36 at least (a pixel or so off the true arc at worst) and 360 at most.
int arcPiecesPerTurn(int pixelRadius)
{
    // The product is taken in 64 bits because 144 times a large int radius would overflow. On a
    // screen 1080 pixels high a radius of 270 gives 36 pieces, 1350 gives 180, and from 2700 on
    // the limit of 360 holds.
    const long long pieces = 144LL * pixelRadius / screenHeight();
    return int(std::clamp(pieces, 36LL, 360LL));
}

} // namespace

QColor toQColor(int colorRef)
{
    if (colorRef < 0)
        return Qt::white; // the system background colour
    // Red sits in the low byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

QPen makePen(int pixelWidth, int color, EnPenStyle style, EnBrushStyle brush)
{
    if (pixelWidth < 0 || style == psNull)
        return QPen(Qt::NoPen);
    // Qt treats a pen of width 0 as cosmetic: one pixel wide whatever the painter's
    // transformation. The brush style is ignored here, so thin strokes are not hatched.
    if (pixelWidth <= 1)
        return QPen(QBrush(toQColor(color)), 0, toQtPenStyle(style), Qt::FlatCap, Qt::MiterJoin);
    // A wide pen is painted with a brush: solid for the solid and hollow styles, else hatched.
    const QBrush penBrush =
        brush == bsSolid || brush == bsClear ? QBrush(toQColor(color)) : makeBrush(brush, color);
    return QPen(penBrush, pixelWidth, toQtPenStyle(style), Qt::FlatCap, Qt::MiterJoin);
}

QBrush makeBrush(EnBrushStyle style, int color)
{
    return QBrush(toQColor(color), toQtBrushStyle(style));
}

PainterScope::PainterScope(QPainter *dc, EnDrawMode mode)
    : m_dc(dc)
{
    m_active = dc && (mode == dmCopy || mode == dmXor || mode == dmNot);
    if (!m_active)
        return;
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setRenderHint(QPainter::TextAntialiasing, false);
    if (mode == dmXor)
        dc->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    else if (mode == dmNot)
        dc->setCompositionMode(QPainter::RasterOp_NotDestination);
    else
        dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A hollow brush hands a null painter to the other constructor, which leaves the scope inactive
// with nothing saved. The background is set after that constructor's save, so the destructor's
// restore undoes it too.
PainterScope::PainterScope(QPainter *dc, EnDrawMode mode, EnBrushStyle strokeBrush)
    : PainterScope(strokeBrush == bsClear ? nullptr : dc, mode)
{
    if (m_active)
        dc->setBackground(QColor(Qt::black));
}

PainterScope::~PainterScope()
{
    // Without the test an inactive scope would call restore without a save of its own, popping a
    // state the caller saved or using a null painter.
    if (m_active)
        m_dc->restore();
}

bool isFinite(const vmk::CVec2 &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

QPoint toDevice(const GCoordTrans &trans, const vmk::CVec2 &p)
{
    const vmk::TVec2<int> d = trans.WCTODC(p);
    return {d.x, d.y};
}

namespace {

bool appendWorldPoints(const GCoordTrans &trans, const vmk::CCurve2d &curve,
                       std::vector<vmk::CVec2> &points)
{
    if (!isFinite(curve.StartPoint()) || !isFinite(curve.EndPoint()))
        return false;
    // Each curve brings its start, so a chain with a gap is drawn across it as before.
    if (curve.Type() == vmk::kArc2dType) {
        const double radius = static_cast<const vmk::CArc2d &>(curve).Radius();
        vmk::Curve2dDiscrete(curve, points, 0, 2 * M_PI / arcPiecesPerTurn(trans.WCTODC(radius)),
                             true);
    } else {
        // Other curves in chords of a quarter pixel, and at most a few thousand of them however
        // far the view is zoomed in.
        const double chordTolerance = 0.25 / trans.zoomFactor();
        // The length term wins once the curve is longer than 2500 pixels. At a zoom of 1000 a
        // quarter pixel is 0.00025 units, but a curve of length 10 is cut with a tolerance of
        // 0.001.
        vmk::Curve2dDiscrete(curve, points, std::max(chordTolerance, curve.Length() * 1e-4),
                             M_PI / 36, true);
    }
    return true;
}

QPolygon toDevicePolygon(const GCoordTrans &trans, const std::vector<vmk::CVec2> &points)
{
    QPolygon device;
    device.reserve(int(points.size()));
    for (const vmk::CVec2 &p : points) {
        const QPoint d = toDevice(trans, p);
        // Only neighbours are compared, after rounding to pixels; a closed outline may still end
        // on its first point.
        if (device.isEmpty() || device.last() != d)
            device.append(d);
    }
    return device;
}

} // namespace

bool chainWorldPoints(const GCoordTrans &trans, const vmk::CCoedgeList &loop,
                      std::vector<vmk::CVec2> &points)
{
    for (int i = 0; i < loop.CoedgeCount(); ++i) {
        if (!appendWorldPoints(trans, *loop.GetCurve(i), points))
            return false;
    }
    return true;
}

std::vector<vmk::CVec2> fineArcPoints(const GCoordTrans &trans, const vmk::CArc2d &arc)
{
    constexpr double chordTolerance = 0.25; // pixels
    constexpr double maxPiecesPerTurn = 1 << 16;
    // The larger of the two factors is used, so that the tolerance also holds along a stretched x
    // axis; 0 leaves the choice to the ordinary zoom.
    const double xZoom = trans.xFactorInUse() ? trans.xZoomFactor() : 0.0;
    const double pixelRadius = arc.Radius() * std::max(trans.zoomFactor(), xZoom);
    double step = 2 * M_PI / maxPiecesPerTurn;
    // A chord spanning the angle s lies r * (1 - cos(s / 2)) from its arc at most; solved for s
    // this gives the step. A radius of 10000 pixels gives about 0.01414 radians, or 445 pieces for
    // a full circle.
    if (pixelRadius > chordTolerance)
        step = std::max(step, 2 * std::acos(1 - chordTolerance / pixelRadius));
    const double sweep = arc.Sweep();
    const int pieces = int(std::clamp(std::ceil(std::abs(sweep) / step), 1.0, maxPiecesPerTurn));
    std::vector<vmk::CVec2> points;
    points.reserve(size_t(pieces) + 1);
    for (int i = 0; i < pieces; ++i)
        points.push_back(arc.GetPoint(arc.StartParam() + sweep * i / pieces));
    // The end is added as the arc reports it, not computed from the sweep, so rounding cannot
    // shift it.
    points.push_back(arc.EndPoint());
    return points;
}

bool circleFitsDevice(const GCoordTrans &trans, const vmk::CVec2 &centre, double radius)
{
    // A centre outside the guard box is rejected before its device point is computed.
    if (!trans.guardBox().Contains(centre))
        return false;
    const QPoint c = toDevice(trans, centre);
    const double r = std::abs(radius) * trans.zoomFactor();
    const double limit = GCoordTrans::DeviceLimit;
    return std::abs(c.x()) + r <= limit && std::abs(c.y()) + r <= limit;
}

std::vector<QPolygon> deviceRuns(const GCoordTrans &trans, const std::vector<vmk::CVec2> &points)
{
    std::vector<QPolygon> runs;
    // One chain can leave and re-enter the guard box, so it may yield several runs, or none.
    for (const std::vector<vmk::CVec2> &run : clipPolyline(trans.guardBox(), points)) {
        QPolygon device = toDevicePolygon(trans, run);
        if (device.size() >= 2)
            runs.push_back(std::move(device));
    }
    return runs;
}

QPolygon deviceOutline(const GCoordTrans &trans, const std::vector<vmk::CVec2> &points)
{
    // Unlike deviceRuns this sets no minimum size: the polygon may be empty or a single point.
    return toDevicePolygon(trans, clipPolygon(trans.guardBox(), points));
}

int widthInPixels(const GCoordTrans &trans, double width)
{
    if (std::isnan(width))
        return 0;
    if (width < 0)
        return int(std::min(-width, double(GCoordTrans::DeviceLimit)));
    return trans.WCTODC(width);
}

bool haveFonts()
{
    // The cast of a null instance is null, so the answer is also false before any application
    // object exists.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

QFont makeFont(const QString &faceName, int pixelSize, unsigned fontStyle)
{
    // A font description holds at most 31 characters of the face name.
    QFont font(faceName.left(31));
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    // The fs values are bit positions, not masks, hence the shift.
    font.setBold(fontStyle & (1u << fsBold));
    font.setItalic(fontStyle & (1u << fsItalic));
    font.setUnderline(fontStyle & (1u << fsUnderline));
    font.setStrikeOut(fontStyle & (1u << fsStrikeOut));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace plotbase::detail
