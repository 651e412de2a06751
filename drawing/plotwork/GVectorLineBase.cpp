/*
 * Gives line items their width, pen style and end marks, and draws, measures and hit-tests curves
 * and marks together. Derived kinds supply the curves through xLineCount and xLines;
 * createXLinesWithMark puts clones of them between the elements of the start mark and those of the
 * end mark. The out rect, hit tests and marked drawing work on that list. doDrawLine finds the
 * marks by position, so the number and order of elements added by appendMark must match its
 * indices.
 */
#include "GVectorLineBase.h"

#include "PlotStream.h"
#include "SelectionRect.h"

#include <CurveFunctions.h>
#include <GDrawFunc2d.h>
#include <PlotbaseFunctions.h>
#include <curves/CArc2d.h>
#include <curves/CLoop.h>
#include <curves/CPositionJudge.h>
#include <objects/GeometryType.h>

#include <cmath>
#include <cstdlib>

namespace {

using XLineList = GVectorLineBase::XLineList;

// Puts a copy on the heap, so the list can keep geometry that was made as a local value.
template<class T>
vmk::CRefPtr<vmk::CGeometry> fresh(const T &geometry)
{
    return vmk::CRefPtr<vmk::CGeometry>(new T(geometry));
}

// Guards the casts to CCurve2d below. A dot is a loop and therefore not a curve here.
bool isCurve(const vmk::CGeometry &g)
{
    return g.Type() == vmk::kLine2dType || g.Type() == vmk::kArc2dType;
}

// A loop of clones of the lines (and arcs, when withArcs) among the elements first to last.
vmk::CRefPtr<vmk::CLoop> loopOf(const XLineList &list, int first, int last, bool withArcs)
{
    vmk::CRefPtr<vmk::CLoop> loop(new vmk::CLoop);
    // Indices outside the list are cut off, and first above last gives an empty loop, so callers
    // may pass positions such as n - 4 unchecked.
    for (int i = std::max(first, 0); i <= last && i < int(list.size()); ++i) {
        const vmk::CGeometry &g = *list[i];
        if (g.Type() == vmk::kLine2dType || (withArcs && g.Type() == vmk::kArc2dType))
            loop->AddCurve(static_cast<const vmk::CCurve2d &>(g).Clone());
    }
    return loop;
}

// An arrow takes three consecutive lines of the list; arcs are left out, so a neighbouring arc
// cannot become part of the filled shape.
vmk::CRefPtr<vmk::CLoop> getArrow(const XLineList &list, int index)
{
    return loopOf(list, index, index + 2, false);
}

vmk::CRefPtr<vmk::CLoop> getPolyline(const XLineList &list, int first, int last)
{
    return loopOf(list, first, last, true);
}

void fillMark(QPainter *dc, const GCoordTrans &trans, const vmk::CCoedgeList &loop, int color,
              plotbase::EnDrawMode mode)
{
    GDrawFunc2d::fillXPoly(dc, trans, loop, color, mode, bsSolid, 0, psSolid, 0xFFFFFF);
}

void fillDot(QPainter *dc, const GCoordTrans &trans, const vmk::CGeometry &dot, int color,
             plotbase::EnDrawMode mode)
{
    if (dot.Type() != vmk::kLoopType)
        return;
    const auto &loop = static_cast<const vmk::CLoop &>(dot);
    if (loop.CoedgeCount() == 0 || loop.GetCurve(0)->Type() != vmk::kArc2dType)
        return;
    // The dot is stored as two half arcs; the first one alone gives the centre and radius of the
    // full circle to fill.
    const auto &arc = static_cast<const vmk::CArc2d &>(*loop.GetCurve(0));
    GDrawFunc2d::fillCircle(dc, trans, arc.CenterPt(), arc.Radius(), color, mode, bsSolid, 0,
                            psSolid, 0xFFFFFF);
}

// The size is the diameter and its sign does not matter: 6 and -6 both give radius 3.
vmk::CLoop makeDot(const vmk::CVec2 &centre, int size)
{
    vmk::CLoop dot;
    dot.AddCurve(new vmk::CArc2d(centre, std::abs(size) * 0.5, 0, M_PI));
    dot.AddCurve(new vmk::CArc2d(centre, std::abs(size) * 0.5, M_PI, 2 * M_PI));
    return dot;
}

} // namespace

// Reports only a real difference. True is passed for all fields alike, since width, mark sizes and
// mark styles influence the out rect.
template<class T>
void GVectorLineBase::changeField(T &field, T value)
{
    if (value != field) {
        field = value;
        doDataChanged(true);
    }
}

void GVectorLineBase::setLineWidth(int width)
{
    // Narrowed before the comparison, so the value compared is the value that would be stored.
    changeField(m_lineWidth, qint16(width));
}

void GVectorLineBase::setLineStyle(EnPenStyle style)
{
    changeField(m_lineStyle, style);
}

void GVectorLineBase::setStartMarkSize(int size)
{
    changeField(m_startMarkSize, qint16(size));
}

void GVectorLineBase::setEndMarkSize(int size)
{
    changeField(m_endMarkSize, qint16(size));
}

void GVectorLineBase::setStartMarkStyle(EnMarkStyle style)
{
    changeField(m_startMarkStyle, style);
}

void GVectorLineBase::setEndMarkStyle(EnMarkStyle style)
{
    changeField(m_endMarkStyle, style);
}

void GVectorLineBase::assign(const GPlotworkItem &other)
{
    if (const auto *line = dynamic_cast<const GVectorLineBase *>(&other)) {
        // Copied through the setters, so each field that differs is reported and equal ones are
        // not.
        setLineStyle(line->m_lineStyle);
        setLineWidth(line->m_lineWidth);
        setStartMarkSize(line->m_startMarkSize);
        setEndMarkSize(line->m_endMarkSize);
        setStartMarkStyle(line->m_startMarkStyle);
        setEndMarkStyle(line->m_endMarkStyle);
    }
    GPlotworkItem::assign(other);
}

std::vector<GVDEPropType> GVectorLineBase::propTypes() const
{
    return {vdpExtData,        vdpColor,        vdpLineWidth,     vdpLineStyle,
            vdpStartMarkStyle, vdpEndMarkStyle, vdpStartMarkSize, vdpEndMarkSize};
}

QString GVectorLineBase::propValue(GVDEPropType type) const
{
    switch (type) {
    case vdpLineWidth:
        return plotbase::intToStr(m_lineWidth);
    case vdpLineStyle:
        return plotbase::intToStr(m_lineStyle);
    case vdpStartMarkStyle:
        return plotbase::intToStr(m_startMarkStyle);
    case vdpEndMarkStyle:
        return plotbase::intToStr(m_endMarkStyle);
    case vdpStartMarkSize:
        return plotbase::intToStr(m_startMarkSize);
    case vdpEndMarkSize:
        return plotbase::intToStr(m_endMarkSize);
    default:
        return GPlotworkItem::propValue(type);
    }
}

void GVectorLineBase::setPropValue(GVDEPropType type, const QString &value)
{
    const int number = plotbase::strToInt(value);
    switch (type) {
    case vdpLineWidth:
        setLineWidth(number);
        break;
    case vdpLineStyle:
        setLineStyle(EnPenStyle(number));
        break;
    case vdpStartMarkStyle:
        setStartMarkStyle(EnMarkStyle(number));
        break;
    case vdpEndMarkStyle:
        setEndMarkStyle(EnMarkStyle(number));
        break;
    case vdpStartMarkSize:
        setStartMarkSize(number);
        break;
    case vdpEndMarkSize:
        setEndMarkSize(number);
        break;
    default:
        // The base class gets the original text, since its properties need not be numbers.
        GPlotworkItem::setPropValue(type, value);
    }
}

void GVectorLineBase::doLoadFromStream(PlotStreamReader &reader)
{
    GPlotworkItem::doLoadFromStream(reader);
    m_lineWidth = reader.i16();
    m_lineStyle = EnPenStyle(reader.u8());
    const QString &version = reader.version().text;
    // The version text is compared exactly; any other version is read in the newer form below.
    if (version == QLatin1String("1.0") || version == QLatin1String("1.1")) {
        // The older form: which ends carry a mark, one size and one style for both.
        const quint8 flags = reader.u8();
        m_startMarkSize = m_endMarkSize = reader.i16();
        const quint8 style = reader.u8();
        if (flags <= 3) {
            // Bit 1 of the flags stands for the start, bit 2 for the end, and the stored style is
            // one lower than the enum value because 0 is used for no mark. Flags 1 with style 0
            // give the start style 1 and the end style 0. Flags above 3 leave both styles
            // unchanged.
            m_startMarkStyle = EnMarkStyle((flags & 1) ? style + 1 : 0);
            m_endMarkStyle = EnMarkStyle((flags & 2) ? style + 1 : 0);
        }
        // The older form ends here; reading on would consume bytes that belong to whatever
        // follows.
        return;
    }
    m_startMarkSize = reader.i16();
    m_endMarkSize = reader.i16();
    m_startMarkStyle = EnMarkStyle(reader.u8());
    m_endMarkStyle = EnMarkStyle(reader.u8());
}

// Writes the newer form, with a size and a style for each end, whatever form the item was read
// from.
void GVectorLineBase::saveToStream(PlotStreamWriter &writer) const
{
    GPlotworkItem::saveToStream(writer);
    writer.i16(m_lineWidth);
    writer.u8(quint8(m_lineStyle));
    writer.i16(m_startMarkSize);
    writer.i16(m_endMarkSize);
    writer.u8(quint8(m_startMarkStyle));
    writer.u8(quint8(m_endMarkStyle));
}

EnPenStyle GVectorLineBase::selLineStyle(const GCoordTrans &trans, int lineWidth, EnPenStyle style)
{
    // A line no wider than a pixel on the device is dotted, and so is width -1. If width 4 comes
    // out as 0.8 pixels it is dotted, at 3 pixels it keeps its own style. Widths below -1 keep
    // theirs too.
    if (lineWidth == -1 || (lineWidth >= 0 && trans.WCTODC(double(lineWidth)) <= 1))
        return psDot;
    return style;
}

// Adds the elements of one mark: three lines for an arrow, two curves for a hook and one element
// for a dot, slash or bend. The start mark is built on the first curve and the end mark on the
// last.
void GVectorLineBase::appendMark(XLineList &list, bool atStart) const
{
    const int size = atStart ? m_startMarkSize : m_endMarkSize;
    // With size 0 nothing is added even if a style is set; doDrawLine checks the size for the same
    // reason.
    if (size == 0 || xLineCount() == 0)
        return;
    const vmk::CCurve2d *curve = xLines(atStart ? 0 : xLineCount() - 1);
    if (!curve)
        return;
    switch (atStart ? m_startMarkStyle : m_endMarkStyle) {
    case msArrow:
        for (const vmk::CLine2d &side :
             linemarks::makeArrowLines(*curve, atStart, size, m_lineWidth))
            list.push_back(fresh(side));
        break;
    case msDot:
        list.push_back(fresh(makeDot(atStart ? curve->StartPoint() : curve->EndPoint(), size)));
        break;
    case msSlash:
        list.push_back(fresh(linemarks::makeSlashLine(*curve, atStart, size)));
        break;
    case msHook: {
        linemarks::Hook hook = linemarks::makeHookCurves(*curve, atStart, size);
        // Order and direction must follow the line, so that hook and curves form one continuous
        // polyline: leg, arc, curves at the start, and curves, arc, leg at the end. The start
        // pieces are therefore reversed.
        if (atStart) {
            hook.leg.Reverse();
            hook.arc.Reverse();
            list.push_back(fresh(hook.leg));
            list.push_back(fresh(hook.arc));
        } else {
            list.push_back(fresh(hook.arc));
            list.push_back(fresh(hook.leg));
        }
        break;
    }
    case msBend: {
        vmk::CLine2d bend = linemarks::makeBendLine(*curve, atStart, size);
        // Reversed for the same reason as the start hook: the bend has to lead into the first
        // curve.
        if (atStart)
            bend.Reverse();
        list.push_back(fresh(bend));
        break;
    }
    default:
        break;
    }
}

GVectorLineBase::XLineList GVectorLineBase::createXLinesWithMark() const
{
    XLineList list;
    appendMark(list, true);
    for (int i = 0; i < xLineCount(); ++i) {
        // Clones, so doDrawLine can shorten them without touching the item's own curves.
        if (const vmk::CCurve2d *curve = xLines(i))
            list.emplace_back(curve->Clone());
    }
    appendMark(list, false);
    return list;
}

// A wide curve is measured by the band around it, so a level line of width 4 gets a box with
// height. Without a width, or when no band can be made, the box of the bare curve is used.
vmk::CBox2 GVectorLineBase::elementBox(const vmk::CGeometry &element) const
{
    if (isCurve(element)) {
        const auto &curve = static_cast<const vmk::CCurve2d &>(element);
        if (m_lineWidth > 0) {
            if (const auto band = plotbase::getLoopByCurveWithWidth(curve, m_lineWidth))
                return band->Box();
        }
        return curve.Box();
    }
    if (element.Type() == vmk::kLoopType)
        return static_cast<const vmk::CLoop &>(element).Box();
    return {};
}

void GVectorLineBase::buildOutRect()
{
    vmk::CBox2 box;
    if (m_startMarkStyle == msNone && m_endMarkStyle == msNone) {
        // Without marks the list holds only copies of the curves: measure them where they are.
        for (int i = 0; i < xLineCount(); ++i) {
            if (const vmk::CCurve2d *curve = xLines(i))
                box.Extend(elementBox(*curve));
        }
    } else {
        // A set style with size 0 also comes this way; the list then holds just the curves and
        // gives the same box.
        for (const auto &element : createXLinesWithMark())
            box.Extend(elementBox(*element));
    }
    // An item without measurable curves gets a point box at the origin in place of an empty box.
    setOutRect(box.IsEmpty() ? vmk::CBox2({0, 0}, {0, 0}) : box);
}

bool GVectorLineBase::xLineHitTest(const vmk::CVec2 &p, double tolerance,
                                   const vmk::CGeometry &element) const
{
    if (!outRect().Contains(p, tolerance))
        return false;
    const int w = std::max<int>(m_lineWidth, 0);
    if (isCurve(element)) {
        // The band is widened by the tolerance on both sides of the pen: width 2 and tolerance 1
        // make it 4 wide.
        const auto band = plotbase::getLoopByCurveWithWidth(
            static_cast<const vmk::CCurve2d &>(element), 2 * tolerance + w);
        return band && vmk::CPositionJudge().GetPointCoedgeListPosition(p, *band, tolerance) !=
                           vmk::kPointOutside;
    }
    if (element.Type() == vmk::kLoopType) {
        const vmk::CBox2 box = static_cast<const vmk::CLoop &>(element).Box();
        // A dot is hit anywhere on its disc. With size 6, width 2 and tolerance 1 the reach is 3 +
        // 1 + 1 = 5 from the centre.
        return (p - box.Center()).Length() <= (box.max.x - box.min.x) * 0.5 + w / 2 + tolerance;
    }
    return false;
}

bool GVectorLineBase::hitTest(const vmk::CVec2 &p, double tolerance) const
{
    // Every element test starts with the item's box: skip the list when that fails.
    if (!outRect().Contains(p, tolerance))
        return false;
    for (const auto &element : createXLinesWithMark()) {
        if (xLineHitTest(p, tolerance, *element))
            return true;
    }
    return false;
}

bool GVectorLineBase::xLineHitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance,
                                     const vmk::CGeometry &element) const
{
    const SelectionRect rect(p1, p2);
    // The out rect passed is that of the whole item, while the two tests look at the single
    // element.
    return rect.select(
        outRect(), [&](const vmk::CVec2 &p) { return xLineHitTest(p, tolerance, element); },
        [&](const SelectionRect &r) {
            if (element.Type() == vmk::kLoopType)
                return r.meetsRegion(static_cast<const vmk::CLoop &>(element));
            if (!isCurve(element))
                return false;
            // At least 1 wide, so that a line without a world width still has an area the
            // rectangle can meet.
            const auto band = plotbase::getLoopByCurveWithWidth(
                static_cast<const vmk::CCurve2d &>(element), std::max<int>(m_lineWidth, 1));
            return band && r.meetsRegion(*band);
        });
}

bool GVectorLineBase::hitSelect(const vmk::CVec2 &p1, const vmk::CVec2 &p2, double tolerance) const
{
    // One element that is selected is enough, so a rectangle that catches just a mark selects the
    // whole item.
    for (const auto &element : createXLinesWithMark()) {
        if (xLineHitSelect(p1, p2, tolerance, *element))
            return true;
    }
    return false;
}

// Draws arrows, dots and slashes on their own and narrows first and last to what remains for the
// polyline. For a start arrow, one curve and an end dot the list has n = 5 elements: 0 to 2 are
// the arrow, 3 the curve, 4 the dot, so first and last both become 3.
void GVectorLineBase::doDrawLine(QPainter *dc, const GCoordTrans &trans, int color,
                                 EnPenStyle style, plotbase::EnDrawMode mode) const
{
    XLineList list = createXLinesWithMark();
    const int n = int(list.size());
    int first = 0, last = n - 1;
    // Null for a position outside the list or one that holds a dot, so the steps below skip what
    // is not there.
    auto curveAt = [&](int index) -> vmk::CCurve2d * {
        if (index < 0 || index >= n || !isCurve(*list[index]))
            return nullptr;
        return static_cast<vmk::CCurve2d *>(list[index].get());
    };
    // An arrow shortens its curve by two thirds of the mark size, so size 9 takes away 6. The line
    // then stops short under the filled arrow instead of running to its tip.
    const double startShrink = 2.0 * std::abs(m_startMarkSize) / 3;
    const double endShrink = 2.0 * std::abs(m_endMarkSize) / 3;
    // The size must be tested as well as the style: a mark of size 0 has no elements in the list,
    // and skipping positions for it would drop curves.
    if (m_startMarkSize != 0 && n > 0) {
        if (m_startMarkStyle == msArrow) {
            fillMark(dc, trans, *getArrow(list, 0), color, mode);
            if (vmk::CCurve2d *curve = curveAt(3))
                plotbase::xLinePortShrink(*curve, startShrink, 0);
            first = 3;
        } else if (m_startMarkStyle == msDot) {
            fillDot(dc, trans, *list[0], color, mode);
            first = 1;
        } else if (m_startMarkStyle == msSlash) {
            // Drawn apart with width 0, since a slash crosses the line and is no part of its run.
            if (const vmk::CCurve2d *slash = curveAt(0))
                GDrawFunc2d::drawXLine(dc, trans, *slash, 0, style, color, mode);
            first = 1;
        }
    }
    if (m_endMarkSize != 0 && n > 0) {
        if (m_endMarkStyle == msArrow) {
            fillMark(dc, trans, *getArrow(list, n - 3), color, mode);
            // The curve next to the end arrow, which fills the last three positions. With one
            // curve and arrows at both ends n is 7, so this is element 3, already shortened at its
            // start.
            if (vmk::CCurve2d *curve = curveAt(n - 4))
                plotbase::xLinePortShrink(*curve, 0, endShrink);
            last = n - 4;
        } else if (m_endMarkStyle == msDot) {
            fillDot(dc, trans, *list[n - 1], color, mode);
            last = n - 2;
        } else if (m_endMarkStyle == msSlash) {
            if (const vmk::CCurve2d *slash = curveAt(n - 1))
                GDrawFunc2d::drawXLine(dc, trans, *slash, 0, style, color, mode);
            last = n - 2;
        }
    }
    // Hooks and bends have no branch above, so they are still between first and last and are drawn
    // with the line's width and style.
    GDrawFunc2d::drawXPolyline(dc, trans, *getPolyline(list, first, last), m_lineWidth, style,
                               color, mode);
}

void GVectorLineBase::draw(QPainter *dc, const GCoordTrans &trans, int color, EnPenStyle style,
                           plotbase::EnDrawMode mode) const
{
    // Without marks no list is needed, and the derived kind draws its curves directly.
    if (m_startMarkStyle == msNone && m_endMarkStyle == msNone)
        drawPlain(dc, trans, color, style, mode);
    else
        doDrawLine(dc, trans, color, style, mode);
}

void GVectorLineBase::doDrawNormal(QPainter *dc, const GCoordTrans &trans) const
{
    draw(dc, trans, color(), m_lineStyle, plotbase::dmCopy);
}

void GVectorLineBase::doDrawSelected(QPainter *dc, const GCoordTrans &trans) const
{
    // The pen style may turn to dots here, so thin lines show their selection by more than colour.
    draw(dc, trans, SelectedColor, selLineStyle(trans), plotbase::dmCopy);
}

void GVectorLineBase::doDrawElastic(QPainter *dc, const GCoordTrans &trans) const
{
    // Xor mode lets a second identical drawing remove the first.
    draw(dc, trans, ElasticColor, m_lineStyle, plotbase::dmXor);
}
