#include "GDrawFunc2d.h"

#include "CurveFunctions.h"
#include "GDrawSupport_p.h"
#include "PlotbaseFunctions.h"

#include <curves/CArc2d.h>
#include <objects/GeometryType.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace plotbase::detail;

namespace {

// The largest pixel height a text is drawn at; beyond it a glyph is far larger than any
// device and would only cost the rasteriser time.
constexpr int MaxTextPixels = GCoordTrans::DeviceLimit / 4;

// The font of a pixel height: below 0 the character height, above 0 the cell height (the
// character height with the internal leading), 0 the face's default height.
QFont fontOfHeight(const GTextParams &text, int pixelHeight)
{
    if (pixelHeight <= 0)
        return makeFont(text.fontName, -pixelHeight, text.fontStyle);
    // Cell heights scale with the character height, apart from rounding at small sizes: start
    // from the ratio at a large size and step down while the cell is still too high.
    constexpr int Reference = 256;
    const int referenceCell =
        QFontMetrics(makeFont(text.fontName, Reference, text.fontStyle)).height();
    int size = referenceCell > 0 ? int(std::lround(double(pixelHeight) * Reference / referenceCell))
                                 : pixelHeight;
    size = std::max(1, size);
    QFont font = makeFont(text.fontName, size, text.fontStyle);
    while (size > 1 && QFontMetrics(font).height() > pixelHeight)
        font.setPixelSize(--size);
    return font;
}

// One line of text at a pixel height.
void drawTextLine(QPainter *dc, const GCoordTrans &trans, const GTextParams &text, int pixelHeight,
                  plotbase::EnDrawMode mode)
{
    if (text.text.isEmpty() || !isFinite(text.insertPt) || !std::isfinite(text.angle) ||
        std::abs(pixelHeight) > MaxTextPixels || !haveFonts())
        return;
    PainterScope scope(dc, mode);
    if (!scope.active())
        return;
    const QFont font = fontOfHeight(text, pixelHeight);
    dc->setFont(font);
    const QFontMetrics metrics(font, dc->device());
    const QSize size(metrics.horizontalAdvance(text.text), metrics.height());
    // The cell's top left before the turn, relative to the anchor (integer halving).
    const int left = text.horzAlignment == haRight    ? -size.width()
                     : text.horzAlignment == haCenter ? -(size.width() / 2)
                                                      : 0;
    const int top = text.vertAlignment == vaBottom   ? -size.height()
                    : text.vertAlignment == vaCenter ? -(size.height() / 2)
                                                     : 0;
    // The corner turns about the anchor by the exact angle and lands on a whole pixel; the
    // text itself turns by the angle in whole tenths of a degree, as a font's escapement does.
    // World angles turn anticlockwise, and device y grows downward.
    const double c = std::cos(-text.angle), s = std::sin(-text.angle);
    const QPoint corner(int(std::lround(left * c - top * s)), int(std::lround(top * c + left * s)));
    dc->translate(toDevice(trans, text.insertPt) + corner);
    dc->rotate(-std::round(text.angle * 1800.0 / M_PI) / 10.0);
    const QRect cell(QPoint(0, 0), size);
    if (!text.transparent)
        dc->fillRect(cell, toQColor(text.backColor));
    dc->setPen(toQColor(text.color));
    dc->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.text);
}

// The pixel height of a world height: a negative one asks for a character height.
int scaledHeight(const GCoordTrans &trans, double height)
{
    return trans.WCTODC(height);
}

// Above 0 a world height, otherwise pixels.
int heightVII(const GCoordTrans &trans, double height)
{
    if (height > 0)
        return trans.WCTODC(height);
    return int(std::max(height, -double(MaxTextPixels + 1)));
}

vmk::CVec2 upOf(double angle)
{
    return {std::cos(angle + M_PI / 2), std::sin(angle + M_PI / 2)};
}

// Each line below the one before by the spacing, drawn by draw.
template<class DrawLine>
void drawLines(const QStringList &lines, const GTextParams &text, double spacing, DrawLine drawLine)
{
    const vmk::CVec2 up = upOf(text.angle);
    GTextParams line = text;
    for (int k = 0; k < lines.size(); ++k) {
        line.text = lines.at(k);
        line.insertPt = text.insertPt - up * (k * spacing);
        drawLine(line);
    }
}

// The world height whose pixels are the character height of a point size.
double fixedHeight(QPainter *dc, const GCoordTrans &trans, int pointSize)
{
    return -GDrawFunc2d::getFontHeight(dc, pointSize) / trans.zoomFactor();
}

// The distance of p from the curve, for the anchor rule of texts above arcs.
double distanceTo(const vmk::CCurve2d &curve, const vmk::CVec2 &p)
{
    return (plotbase::ClosestPointTo(curve, p) - p).Length();
}

} // namespace

void GDrawFunc2d::drawScaleText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                                plotbase::EnDrawMode mode)
{
    drawTextLine(dc, trans, text, scaledHeight(trans, text.height), mode);
}

void GDrawFunc2d::drawScaleTextVII(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                                   plotbase::EnDrawMode mode)
{
    drawTextLine(dc, trans, text, heightVII(trans, text.height), mode);
}

int GDrawFunc2d::getFontHeight(QPainter *dc, int pointSize)
{
    const int dpi = dc && dc->device() ? dc->device()->logicalDpiY() : 96;
    return int(std::lround(double(pointSize) * dpi / 72));
}

void GDrawFunc2d::drawFixedText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                                int pointSize, plotbase::EnDrawMode mode)
{
    GTextParams fixed = text;
    fixed.height = fixedHeight(dc, trans, pointSize);
    drawScaleText(dc, trans, fixed, mode);
}

QStringList GDrawFunc2d::wrapLines(const QString &text)
{
    // A line of a single character is drawn like any other; the carriage return of a CR LF
    // line end alone leaves a blank line, which is skipped as in LF text.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("\r"));
    return lines;
}

void GDrawFunc2d::drawScaleWrapText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                                    plotbase::EnDrawMode mode)
{
    drawLines(wrapLines(text.text), text, std::abs(text.height),
              [&](const GTextParams &line) { drawScaleText(dc, trans, line, mode); });
}

void GDrawFunc2d::drawScaleWrapTextVII(QPainter *dc, const GCoordTrans &trans,
                                       const GTextParams &text, plotbase::EnDrawMode mode)
{
    const double spacing =
        text.height > 0 ? text.height : -plotbase::round(text.height) / trans.zoomFactor();
    drawLines(wrapLines(text.text), text, spacing,
              [&](const GTextParams &line) { drawScaleTextVII(dc, trans, line, mode); });
}

void GDrawFunc2d::drawWrapText(QPainter *dc, const GCoordTrans &trans, const GTextParams &text,
                               int pointSize, plotbase::EnDrawMode mode)
{
    drawWrapText(dc, trans, wrapLines(text.text), text, pointSize, mode);
}

void GDrawFunc2d::drawWrapText(QPainter *dc, const GCoordTrans &trans, const QStringList &lines,
                               const GTextParams &text, int pointSize, plotbase::EnDrawMode mode)
{
    GTextParams fixed = text;
    fixed.height = fixedHeight(dc, trans, pointSize);
    drawLines(lines, fixed, std::abs(pointSize) / trans.zoomFactor(),
              [&](const GTextParams &line) { drawScaleText(dc, trans, line, mode); });
}

void GDrawFunc2d::calcTextAboveLineParam(const GCoordTrans &trans, const vmk::CCurve2d &curve,
                                         double t, double &angle, vmk::CVec2 &position)
{
    vmk::CVec2 p;
    const double length = curve.Length();
    if (curve.Type() == vmk::kLine2dType) {
        double direction = std::atan2(curve.EndVt().y, curve.EndVt().x);
        if (direction < 0)
            direction += 2 * M_PI;
        // A line running down to the left counts t from its other end.
        const bool fromEnd = direction > 3.151592653589793 && direction <= 4.71238898038469;
        p = curve.GetPoint(curve.StartParam() + length * (fromEnd ? 1 - t : t));
    } else if (curve.Type() == vmk::kArc2dType) {
        angle = 0;
        const auto &arc = static_cast<const vmk::CArc2d &>(curve);
        const vmk::CVec2 top = arc.CenterPt() + vmk::CVec2{0, arc.Radius()};
        const vmk::CVec2 bottom = arc.CenterPt() - vmk::CVec2{0, arc.Radius()};
        if (distanceTo(arc, top) < 0.01)
            p = top;
        else if (distanceTo(arc, bottom) < 0.01)
            p = bottom;
        else
            p = arc.GetPoint((arc.StartParam() + arc.EndParam()) / 2);
    }
    const double lift = std::pow(2 / trans.zoomFactor(), 2);
    position = p + upOf(angle) * lift;
}

void GDrawFunc2d::drawScaledTextAboveLine(QPainter *dc, const GCoordTrans &trans,
                                          const GTextParams &text, const vmk::CCurve2d &curve,
                                          double t, plotbase::EnDrawMode mode)
{
    GTextParams above = text;
    above.angle = 0;
    calcTextAboveLineParam(trans, curve, t, above.angle, above.insertPt);
    drawScaleText(dc, trans, above, mode);
}

void GDrawFunc2d::drawFixedTextAboveLine(QPainter *dc, const GCoordTrans &trans,
                                         const GTextParams &text, const vmk::CCurve2d &curve,
                                         double t, int pointSize, plotbase::EnDrawMode mode)
{
    GTextParams fixed = text;
    fixed.height = fixedHeight(dc, trans, pointSize);
    drawScaledTextAboveLine(dc, trans, fixed, curve, t, mode);
}

vmk::CLoop GDrawFunc2d::getDrawTextPoly(QPainter *, const GTextParams &, int, const GCoordTrans &)
{
    return vmk::CLoop();
}

int GDrawFunc2d::getSingleTextWidth(const QString &, const QString &, int, const GCoordTrans &)
{
    return 0;
}

int getDrawTextWidth(const QString &text, const QString &faceName, int height, unsigned fontStyle)
{
    if (!haveFonts() || std::abs(height) > MaxTextPixels)
        return 0;
    GTextParams params;
    params.fontName = faceName;
    params.fontStyle = fontStyle;
    return int(std::lround(QFontMetricsF(fontOfHeight(params, height)).horizontalAdvance(text)));
}
