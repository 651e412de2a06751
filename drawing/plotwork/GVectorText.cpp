/*
 * Implements a text item that keeps its layout parameters together with a turned rectangle, the
 * outline, built from them. Property and coordinate edits end in setText or setInsertPt, which
 * store the value and call doDataChanged when something differs. buildOutRect measures the wrapped
 * lines, turns the block about the insert point and fills outline and box. Hit tests and elastic
 * drawing read that outline, so it has to be rebuilt after the parameters change; normal and
 * selected drawing work from the parameters.
 */
#include "GVectorText.h"

#include "GVDICoordData.h"
#include "GVDIVisitor.h"
#include "LoopCopy.h"
#include "PlotStream.h"
#include "SelectionRect.h"

#include <curves/CLine2d.h>
#include <curves/CPositionJudge.h>

#include <QFontMetricsF>
#include <QGuiApplication>

#include <NearlyEqual.h>
#include <PlotbaseFunctions.h>
#include <values/Tolerance.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// In memory a style is a set of bits, one per flag; records and properties use the numbers 0 to 3
// instead, converted by fontStyleToInt and intToFontStyle.
constexpr unsigned Bold = 1u << fsBold;
constexpr unsigned Italic = 1u << fsItalic;
constexpr int TaggedBackColor = 0x0000FF;

// A line's width at a pixel size equal to its height; without a GUI (no fonts) an estimate.
double textWidth(const QString &line, const GTextParams &text, double height)
{
    // Font metrics need a running QGuiApplication; without one, 4 characters at height 10 count as
    // 24 wide.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return line.size() * height * 0.6;
    QFont font(text.fontName);
    // Pixel sizes are whole and must be above 0, so the size is held within 1 to 100000 and the
    // width scaled back. Height 0 is measured at 1 pixel and scaled by 0, giving width 0.
    font.setPixelSize(std::max(1, int(std::lround(std::min(height, 1e5)))));
    const double scale = height / font.pixelSize();
    return QFontMetricsF(font).horizontalAdvance(line) * scale;
}

} // namespace

GVectorText::GVectorText(GPlotwork *owner, int id, int color, EnVDIType kind, int displayLevel)
    : GPlotworkItem(owner, id, color, kind, displayLevel)
{}

GTextParams GVectorText::textParams() const
{
    // The base holds the item's color; the one in m_text may be out of date, so it is replaced in
    // the copy handed out.
    GTextParams text = m_text;
    text.color = color();
    return text;
}

void GVectorText::setText(const GTextParams &text)
{
    GTextParams next = text;
    // The color passed in is dropped: setText does not recolor the item.
    next.color = color();
    // A text item's height is a 16-bit number and its angle a 32-bit float, as its record
    // stores them.
    next.height = std::isfinite(text.height)
                      ? qint16(std::clamp(std::round(text.height), -32768.0, 32767.0))
                      : 0;
    next.angle = float(text.angle);
    // Compared after the rounding, so asking for height 12.3 on an item of height 12 reports
    // nothing by itself. Heights beyond 16 bits stop at the limit, 40000 at 32767, and one that is
    // not finite becomes 0.
    if (next == textParams())
        return;
    m_text = next;
    doDataChanged(true);
}

void GVectorText::setAngle(double angle)
{
    // A turn within the tolerance is dropped; a larger one goes through setText and is stored as a
    // float.
    if (isNearlyEqual(m_text.angle, angle, vmk::g_DistEpsilon))
        return;
    GTextParams text = m_text;
    text.angle = angle;
    setText(text);
}

void GVectorText::assign(const GPlotworkItem &other)
{
    const auto *text = dynamic_cast<const GVectorText *>(&other);
    if (text) {
        m_text = text->m_text;
        copyCurves(text->m_outline, m_outline);
    }
    GPlotworkItem::assign(other);
}

std::unique_ptr<GVDICoordData> GVectorText::createCoordData() const
{
    return std::make_unique<GVDITextCoordData>(id(), float(m_text.angle), m_text.insertPt);
}

void GVectorText::setCoordData(const GVDICoordData &data)
{
    if (const auto *text = coordDataOf<GVDITextCoordData>(data)) {
        // Each setter reports for itself, so a move with a turn gives two reports.
        setInsertPt(text->insertPt());
        setAngle(text->angle());
    }
}

std::vector<GVDEPropType> GVectorText::propTypes() const
{
    return {vdpExtData,   vdpColor,       vdpText,      vdpFontName,      vdpFontHeight,
            vdpFontStyle, vdpTransparent, vdpBackColor, vdpHorzAlignment, vdpVertAlignment};
}

QString GVectorText::propValue(GVDEPropType type) const
{
    // The texts setPropValue takes.
    switch (type) {
    case vdpText:
        return m_text.text;
    case vdpFontName:
        return m_text.fontName;
    case vdpFontHeight:
        return plotbase::intToStr(int(m_text.height));
    case vdpFontStyle:
        return plotbase::intToStr(fontStyleToInt(m_text.fontStyle));
    case vdpTransparent:
        return plotbase::intToStr(m_text.transparent ? 1 : 0);
    case vdpBackColor:
        return plotbase::intToStr(m_text.backColor);
    case vdpHorzAlignment:
        return plotbase::intToStr(m_text.horzAlignment);
    case vdpVertAlignment:
        return plotbase::intToStr(m_text.vertAlignment);
    default:
        return GPlotworkItem::propValue(type);
    }
}

void GVectorText::setPropValue(GVDEPropType type, const QString &value)
{
    GTextParams next = m_text;
    const int number = plotbase::strToInt(value);
    switch (type) {
    case vdpText:
        next.text = value;
        break;
    case vdpFontName:
        next.fontName = value;
        break;
    case vdpFontHeight:
        next.height = qint16(number);
        break;
    case vdpFontStyle:
        next.fontStyle = intToFontStyle(number);
        break;
    case vdpTransparent:
        next.transparent = number == 1;
        break;
    case vdpBackColor:
        next.backColor = number;
        break;
    case vdpHorzAlignment:
        next.horzAlignment = EnHorizAlignment(number);
        break;
    case vdpVertAlignment:
        next.vertAlignment = EnVertAlignment(number);
        break;
    default:
        GPlotworkItem::setPropValue(type, value);
        return;
    }
    if (next != m_text)
        setText(next);
}

void GVectorText::buildOutRect()
{
    // The lines stack downward from the insert point, each one text height apart.
    const double height = std::abs(double(m_text.height));
    const QStringList lines = GDrawFunc2d::wrapLines(m_text.text);
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, textWidth(line, m_text, height));
    const double blockHeight = height * std::max<int>(1, lines.size());
    // The text's rectangle relative to its insert point before the turn (y up).
    const double left = m_text.horzAlignment == haRight    ? -width
                        : m_text.horzAlignment == haCenter ? -width / 2
                                                           : 0.0;
    // Vertical alignment places the first line, and further lines hang below it: at height 10 with
    // two lines, vaBottom gives top 10 and bottom -10, vaCenter gives 5 and -15.
    const double top = m_text.vertAlignment == vaBottom   ? height
                       : m_text.vertAlignment == vaCenter ? height / 2
                                                          : 0.0;
    const double bottom = top - blockHeight;
    // Turns the corners counterclockwise about the insert point: at a quarter turn, (10, 0)
    // becomes (0, 10).
    const double c = std::cos(m_text.angle), s = std::sin(m_text.angle);
    std::vector<vmk::CVec2> corners;
    for (const vmk::CVec2 &corner : {vmk::CVec2{left, bottom}, vmk::CVec2{left + width, bottom},
                                     vmk::CVec2{left + width, top}, vmk::CVec2{left, top}}) {
        corners.push_back(m_text.insertPt +
                          vmk::CVec2{corner.x * c - corner.y * s, corner.x * s + corner.y * c});
    }
    // The old outline must go first, since the new edges are added to the same loop. With no lines
    // it stays empty and the box is not extended.
    m_outline.Clear();
    vmk::CBox2 box;
    if (!lines.isEmpty()) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            m_outline.AddCurve(new vmk::CLine2d(corners[i], corners[(i + 1) % corners.size()]));
            box.Extend(corners[i]);
        }
    }
    setOutRect(box);
}

void GVectorText::setInsertPt(const vmk::CVec2 &point)
{
    if ((point - m_text.insertPt).LengthSq() <= 4.930380657631324e-32)
        return;
    m_text.insertPt = point;
    doDataChanged(true);
}

bool GVectorText::hitTest(const vmk::CVec2 &p, double tolerance) const
{
    // The upright box rejects far points first; the outline then decides, since a turned text
    // leaves empty corners in its box. A point on the edge counts as a hit.
    return outRect().Contains(p, tolerance) && vmk::CPositionJudge().GetPointCoedgeListPosition(
                                                   p, m_outline, tolerance) != vmk::kPointOutside;
}

bool GVectorText::hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const
{
    return SelectionRect(p1, p2).select(
        outRect(), [&](const vmk::CVec2 &p) { return hitTest(p, tolerance); },
        [&](const SelectionRect &rect) {
            // An empty outline has no region to meet, so crossing does not select it.
            return m_outline.CoedgeCount() > 0 && rect.meetsRegion(m_outline);
        });
}

int GVectorText::gripCount() const
{
    return 1;
}

vmk::CVec2 GVectorText::grip(int) const
{
    return m_text.insertPt;
}

void GVectorText::accept(GVDIVisitor &visitor)
{
    visitor.visitText(*this);
    afterVisit(visitor);
}

int GVectorText::fontStyleToInt(unsigned fontStyle)
{
    // The whole set of bits is matched, so a further flag besides bold or italic gives 0.
    switch (fontStyle) {
    case Bold:
        return 1;
    case Italic:
        return 2;
    case Bold | Italic:
        return 3;
    default:
        return 0;
    }
}

unsigned GVectorText::intToFontStyle(int value)
{
    switch (value) {
    case 1:
        return Bold;
    case 2:
        return Italic;
    case 3:
        return Bold | Italic;
    default:
        return 0;
    }
}

void GVectorText::doLoadFromStream(PlotStreamReader &reader)
{
    GPlotworkItem::doLoadFromStream(reader);
    // Order and widths must match saveToStream, including the 2 and 1 given to streamString. The
    // fields are set directly, without the setters' comparison and report.
    m_text.text = reader.streamString(2);
    m_text.height = reader.i16();
    m_text.angle = reader.f32();
    m_text.insertPt = reader.point();
    m_text.horzAlignment = EnHorizAlignment(reader.u8());
    m_text.vertAlignment = EnVertAlignment(reader.u8());
    m_text.fontName = reader.streamString(1);
    m_text.fontStyle = intToFontStyle(reader.u8());
    m_text.transparent = reader.u8() != 0;
    m_text.backColor = reader.i32();
}

void GVectorText::saveToStream(PlotStreamWriter &writer) const
{
    GPlotworkItem::saveToStream(writer);
    writer.streamString(m_text.text, 2);
    writer.i16(qint16(m_text.height));
    writer.f32(float(m_text.angle));
    writer.point(m_text.insertPt);
    writer.u8(quint8(m_text.horzAlignment));
    writer.u8(quint8(m_text.vertAlignment));
    writer.streamString(m_text.fontName, 1);
    writer.u8(quint8(fontStyleToInt(m_text.fontStyle)));
    writer.u8(m_text.transparent ? 1 : 0);
    writer.i32(m_text.backColor);
}

void GVectorText::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    // Works on a copy, so the tag's colors do not reach the stored parameters.
    GTextParams text = textParams();
    // A tagged text stands out on an opaque red cell.
    if (tag() != 0) {
        text.backColor = TaggedBackColor;
        text.transparent = false;
    }
    GDrawFunc2d::drawScaleWrapTextVII(dc, trans, text, plotbase::dmCopy);
}

void GVectorText::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    // The tag is not looked at here, so a selected text keeps its own background.
    GTextParams text = m_text;
    text.color = SelectedColor;
    GDrawFunc2d::drawScaleWrapTextVII(dc, trans, text, plotbase::dmCopy);
}

void GVectorText::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    // Draws the rectangle instead of the letters, as buildOutRect or assign last left it.
    GDrawFunc2d::drawXPoly(dc, trans, m_outline, 0, psSolid, ElasticColor, plotbase::dmXor, 1);
}
