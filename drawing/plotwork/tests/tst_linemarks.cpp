/*
 * Checks the list of curves that a line-like item builds from its own curve and its two end marks,
 * and what follows from that list: the box, the change reports and the picture. Start marks come
 * before the curve and end marks after it, so the tests find each piece by its index. WithXLines
 * opens the list to the tests, markedLine builds the usual item, and curveAt and the expect
 * helpers compare the pieces. The last test paints through a drawing and reads pixels.
 */
#include <GPlotwork.h>
#include <GVectorArc.h>
#include <GVectorLine.h>
#include <GVectorPolyline.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <utility>

namespace {

constexpr double Near = 1e-9;

// An item kind that shows the x-line list it draws, measures and hit-tests.
template<class Item>
struct WithXLines : Item
{
    using Item::createXLinesWithMark;
    using Item::Item;
};

// Whether code outside the item can ask it for its x-line list.
template<class T, class = void>
struct ShowsXLines : std::false_type
{};
// Chosen only if the call compiles from here. Access rules are part of that check, so an
// inaccessible createXLinesWithMark does not break the build but falls back to the false case
// above.
template<class T>
struct ShowsXLines<T, std::void_t<decltype(std::declval<const T &>().createXLinesWithMark())>>
    : std::true_type
{};

// A line (0, 0) -> (10, 0) with the given marks, its width 0.
std::unique_ptr<WithXLines<GVectorLine>> markedLine(EnMarkStyle startStyle, int startSize,
                                                    EnMarkStyle endStyle, int endSize)
{
    auto line = std::make_unique<WithXLines<GVectorLine>>(nullptr, 1, 0);
    line->setPoints({0, 0}, {10, 0});
    line->setStartMarkStyle(startStyle);
    line->setStartMarkSize(startSize);
    line->setEndMarkStyle(endStyle);
    line->setEndMarkSize(endSize);
    return line;
}

const vmk::CCurve2d &curveAt(const GVectorLineBase::XLineList &list, std::size_t index)
{
    // EXPECT is used because ASSERT returns without a value and cannot stand in this function. The
    // cast below holds for lines and arcs only; a dot is a loop and must be cast by the test
    // itself. The result refers into the list, so the list has to stay alive.
    EXPECT_LT(index, list.size());
    const vmk::CGeometry &g = *list.at(index);
    EXPECT_TRUE(g.Type() == vmk::kLine2dType || g.Type() == vmk::kArc2dType) << index;
    return static_cast<const vmk::CCurve2d &>(g);
}

void expectPoint(const vmk::CVec2 &actual, const vmk::CVec2 &expected, const char *what)
{
    EXPECT_NEAR(actual.x, expected.x, Near) << what;
    EXPECT_NEAR(actual.y, expected.y, Near) << what;
}

// Compares direction as well as place, since start and end are not interchangeable. It sees only
// the ends: an arc and a line between the same points both pass.
void expectSegment(const vmk::CCurve2d &curve, const vmk::CVec2 &from, const vmk::CVec2 &to)
{
    expectPoint(curve.StartPoint(), from, "start");
    expectPoint(curve.EndPoint(), to, "end");
}

} // namespace

// The list is built for the item's own drawing and tests; only its kinds reach it.
TEST(LineMarks, TheXLineListIsKeptToTheItemKinds)
{
    EXPECT_FALSE(ShowsXLines<GVectorLineBase>::value);
    EXPECT_FALSE(ShowsXLines<GVectorLine>::value);
    // Shows that the check can succeed at all; without it the two lines above would also pass with
    // a check that is always false.
    EXPECT_TRUE(ShowsXLines<WithXLines<GVectorLine>>::value);
}

TEST(LineMarks, StartArrowComesFirstThenTheCurve)
{
    for (const int size : {3, -3}) {
        const auto line = markedLine(msArrow, size, msNone, 0);
        const auto list = line->createXLinesWithMark();
        ASSERT_EQ(list.size(), 4u) << "a negative size draws the same arrow";
        // The tip sits on the line's start, the base lies 3 along the line, and the corners are a
        // third of the size to each side. The three edges close the triangle, and the curve after
        // them keeps its full length.
        expectSegment(curveAt(list, 0), {0, 0}, {3, 1});
        expectSegment(curveAt(list, 1), {3, 1}, {3, -1});
        expectSegment(curveAt(list, 2), {3, -1}, {0, 0});
        expectSegment(curveAt(list, 3), {0, 0}, {10, 0});
    }
}

TEST(LineMarks, EndMarksOfEachStyle)
{
    {
        const auto list = markedLine(msNone, 0, msBend, 2)->createXLinesWithMark();
        // A positive size bends to the right of the line's direction, here down to y = -2; a
        // negative size bends to the left.
        expectSegment(curveAt(list, list.size() - 1), {10, 0}, {10, -2});
    }
    {
        const auto list = markedLine(msNone, 0, msBend, -2)->createXLinesWithMark();
        expectSegment(curveAt(list, list.size() - 1), {10, 0}, {10, 2});
    }
    {
        const auto list = markedLine(msNone, 0, msHook, 2)->createXLinesWithMark();
        ASSERT_EQ(list.size(), 3u);
        // A hook of size 2 is a half circle from (10, 0) to (10, -2) and a leg of length 1 running
        // back. The ends alone would not tell which way the arc bulges, so its middle is checked
        // too.
        const auto &hook = static_cast<const vmk::CArc2d &>(curveAt(list, 1));
        ASSERT_EQ(hook.Type(), vmk::kArc2dType);
        expectSegment(hook, {10, 0}, {10, -2});
        expectPoint(hook.GetPoint((hook.StartParam() + hook.EndParam()) / 2), {11, -1},
                    "bulges outward");
        expectSegment(curveAt(list, 2), {10, -2}, {9, -2});
    }
    {
        // Odd sizes: the end slash is one unit shorter than the start slash.
        const auto list = markedLine(msSlash, 5, msSlash, 5)->createXLinesWithMark();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_NEAR(curveAt(list, 0).Length(), 5, Near);
        EXPECT_NEAR(curveAt(list, 2).Length(), 4, Near);
        expectPoint((curveAt(list, 2).StartPoint() + curveAt(list, 2).EndPoint()) * 0.5, {10, 0},
                    "centred on the end");
    }
    {
        const auto list = markedLine(msDot, 4, msNone, 0)->createXLinesWithMark();
        ASSERT_EQ(list.size(), 2u);
        // A dot is one closed loop, and its size is the diameter: 4 gives a box reaching 2 to each
        // side.
        ASSERT_EQ(list[0]->Type(), vmk::kLoopType);
        EXPECT_EQ(static_cast<const vmk::CLoop &>(*list[0]).Box(), vmk::CBox2({-2, -2}, {2, 2}));
    }
}

// Start hooks and bends are reversed so that they run on into the curve's start.
TEST(LineMarks, StartHookAndBendRunIntoTheCurve)
{
    const auto hooked = markedLine(msHook, 2, msNone, 0)->createXLinesWithMark();
    // The order is leg, arc, curve, the mirror of an end hook, so each piece ends where the next
    // begins.
    ASSERT_EQ(hooked.size(), 3u);
    expectPoint(curveAt(hooked, 0).EndPoint(), curveAt(hooked, 1).StartPoint(), "leg to arc");
    expectPoint(curveAt(hooked, 1).EndPoint(), {0, 0}, "arc to the line's start");
    const auto bent = markedLine(msBend, 2, msNone, 0)->createXLinesWithMark();
    expectSegment(curveAt(bent, 0), {0, -2}, {0, 0});
}

TEST(LineMarks, NoMarkWithoutSizeOrStyleOrCurves)
{
    EXPECT_EQ(markedLine(msArrow, 0, msArrow, 0)->createXLinesWithMark().size(), 1u);
    EXPECT_EQ(markedLine(EnMarkStyle(6), 3, EnMarkStyle(200), 3)->createXLinesWithMark().size(),
              1u);
    // A style outside 1-5 is kept as set, also beyond a byte, and draws no mark.
    for (const char *style : {"257", "-1", "6", "256"}) {
        const auto line = markedLine(msNone, 3, msNone, 0);
        // Set as text, so that values outside the enumeration reach the item. Cut to a byte, 257
        // would become 1, a valid style, and a mark would appear.
        line->setPropValue(vdpStartMarkStyle, QString::fromLatin1(style));
        EXPECT_EQ(line->propValue(vdpStartMarkStyle), QString::fromLatin1(style));
        EXPECT_EQ(line->createXLinesWithMark().size(), 1u) << style;
    }
    WithXLines<GVectorPolyline> empty(nullptr, 1, 0);
    empty.setStartMarkStyle(msArrow);
    empty.setStartMarkSize(3);
    empty.setEndMarkStyle(msDot);
    empty.setEndMarkSize(3);
    // With no curve there is no end to place a mark on, so even styles with a size add nothing,
    // and the box is a single point at the origin.
    EXPECT_TRUE(empty.createXLinesWithMark().empty());
    EXPECT_EQ(empty.outRect(), vmk::CBox2({0, 0}, {0, 0}));
}

TEST(LineMarks, ArrowAlongAnArcFollowsTheArc)
{
    // A quarter circle of radius 10 from (10, 0) anticlockwise to (0, 10), arrow 3 at its end.
    WithXLines<GVectorArc> arc(nullptr, 1, 0);
    ASSERT_TRUE(arc.setArc({10, 0}, {0, 10}, 10, 1));
    arc.setEndMarkStyle(msArrow);
    arc.setEndMarkSize(3);
    const auto list = arc.createXLinesWithMark();
    ASSERT_EQ(list.size(), 4u);
    expectPoint(curveAt(list, 1).StartPoint(), {0, 10}, "the tip on the end point");
    // The axis is the chord from the tip to the arc's point 3 back along it.
    const vmk::CVec2 back{10 * std::sin(0.3), 10 * std::cos(0.3)};
    // Corner to corner is the arrow's base, so its middle lies on the axis. Going 3 back along
    // radius 10 turns 0.3 radians, to about (2.96, 9.55). That chord is only 2.99 long, yet the
    // base lies a full 3 from the tip: the arc gives the direction, the size gives the length.
    const vmk::CVec2 base = (curveAt(list, 2).StartPoint() + curveAt(list, 2).EndPoint()) * 0.5;
    const vmk::CVec2 axis = back - vmk::CVec2{0, 10}, toBase = base - vmk::CVec2{0, 10};
    EXPECT_NEAR(axis.Cross(toBase), 0, 1e-9);
    EXPECT_NEAR(toBase.Length(), 3, 1e-9);
}

// The box holds the marks, and a positive width widens every piece.
TEST(LineMarks, BoxesHoldMarksAndWidth)
{
    EXPECT_EQ(markedLine(msNone, 0, msNone, 0)->outRect(), vmk::CBox2({0, 0}, {10, 0}));
    auto wide = markedLine(msNone, 0, msNone, 0);
    wide->setLineWidth(2);
    // The width adds half of itself to each side but nothing past the ends: y grows to -1 and 1
    // while x stays 0 to 10.
    EXPECT_EQ(wide->outRect(), vmk::CBox2({0, -1}, {10, 1}));
    const auto arrow = markedLine(msNone, 0, msArrow, 3);
    EXPECT_NEAR(arrow->outRect().min.y, -1, Near);
    EXPECT_NEAR(arrow->outRect().max.y, 1, Near);
    const auto bend = markedLine(msNone, 0, msBend, -4);
    EXPECT_NEAR(bend->outRect().max.y, 4, Near);
}

TEST(LineMarks, SettersReportOnlyChanges)
{
    GPlotwork drawing;
    auto owned = std::make_unique<GVectorLine>(&drawing, drawing.genID(), 0);
    GVectorLine *line = owned.get();
    drawing.add(std::move(owned));
    line->setLineWidth(-1);
    const int changes = drawing.changeCount();
    line->setLineWidth(-1);
    // A new line already has no mark style and size 0, so setting them again is no change.
    line->setEndMarkStyle(msNone);
    line->setEndMarkSize(0);
    EXPECT_EQ(drawing.changeCount(), changes);
    line->setEndMarkStyle(msArrow);
    EXPECT_EQ(drawing.changeCount(), changes + 1);
}

// Pixel test and picture: arrows and dots filled in the item colour, the line shortened under a
// wide arrow, hooks and bends drawn on with the curve.
TEST(LineMarks, MarksArePainted)
{
    GPlotwork drawing;
    struct Mark
    {
        double y;
        EnMarkStyle start;
        EnMarkStyle end;
    };
    const Mark marks[] = {
        {80, msArrow, msArrow}, {60, msDot, msSlash}, {40, msHook, msBend}, {20, msBend, msHook}};
    for (const Mark &m : marks) {
        auto line = std::make_unique<GVectorLine>(&drawing, drawing.genID(), 0x00FFFF);
        line->setPoints({20, m.y}, {80, m.y});
        line->setLineWidth(-1);
        line->setStartMarkStyle(m.start);
        line->setStartMarkSize(8);
        line->setEndMarkStyle(m.end);
        line->setEndMarkSize(8);
        drawing.add(std::move(line));
    }
    // World (0, 0)-(100, 100) on 300 x 300 pixels.
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    GCoordTrans trans;
    // Pixel (0, 0) is world (0, 100) at three pixels per unit, so world (20, 80) lands on pixel
    // (60, 60).
    trans.setCoordTransParam({0, 0}, {0, 100}, 3.0);
    {
        // The painter must end before the image is saved and read, hence its own block.
        QPainter dc(&image);
        drawing.draw(&dc, trans, vmk::TBox2<int>({0, 0}, {300, 300}));
    }
    // Saving does not create the directory. The picture is only for viewing; the pixels below
    // decide the test.
    QDir().mkpath("screenshots");
    image.save("screenshots/plotwork_line_marks.png");
    const QRgb yellow = qRgb(255, 255, 0);
    // The tip is at pixel (60, 60), so this point is 9 pixels along the arrow and 3 off the line,
    // which the thin pen alone would not reach.
    EXPECT_EQ(image.pixel(69, 63), yellow) << "inside the start arrow, off the line";
    EXPECT_EQ(image.pixel(231, 63), yellow) << "inside the end arrow";
    // The dot's centre is pixel (60, 120) and its radius 4 units or 12 pixels, so a point 6 above
    // the centre is yellow only if the dot is filled.
    EXPECT_EQ(image.pixel(60, 114), yellow) << "inside the start dot";
    EXPECT_EQ(image.pixel(150, 150), qRgb(0, 0, 0)) << "between the lines";
}
