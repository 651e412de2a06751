/*
 * Checks what counts as a hit on an item, for a point with a tolerance and for a selection
 * rectangle, and where the items place their grips. Most items are built with a null owner and
 * asked directly; two tests go through a drawing, which searches its list. The order of a
 * rectangle's corners carries meaning: from left to right it is a window that must hold the whole
 * item, from right to left or with equal x a crossing that need only touch it.
 */
#include <GPlotwork.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorLine.h>
#include <GVectorPoint.h>
#include <GVectorPolyline.h>
#include <GVectorText.h>

#include <GVDICoordData.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>

#include <gtest/gtest.h>

namespace {

vmk::CLoop square(double x0, double y0, double size)
{
    vmk::CLoop loop;
    const vmk::CVec2 p[] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    for (int i = 0; i < 4; ++i)
        loop.AddCurve(new vmk::CLine2d(p[i], p[(i + 1) % 4]));
    return loop;
}

struct HitCase
{
    vmk::CVec2 p;
    double tolerance;
    bool hit;
};

void expectHits(const GPlotworkItem &item, std::initializer_list<HitCase> cases)
{
    for (const HitCase &c : cases) {
        EXPECT_EQ(item.hitTest(c.p, c.tolerance), c.hit)
            << "kind " << int(item.itemType()) << " at (" << c.p.x << ", " << c.p.y << ") tol "
            << c.tolerance;
    }
}

// A kind of the host's own that leaves hit testing and selection to the base.
class MarkerItem : public GPlotworkItem
{
public:
    // Kind 7 lies just past the built-in kinds, so the item cannot be taken for one of them.
    MarkerItem(GPlotwork *owner, int id)
        : GPlotworkItem(owner, id, 0, EnVDIType(7), 1)
    {}
    void buildOutRect() override { setOutRect(vmk::CBox2({-5, -5}, {5, 5})); }
    std::unique_ptr<GVDICoordData> createCoordData() const override { return nullptr; }
    void setCoordData(const GVDICoordData &) override {}
    int gripCount() const override { return 0; }
    vmk::CVec2 grip(int) const override { return {}; }
    void accept(GVDIVisitor &) override {}
    void doDrawNormal(QPainter *, const GCoordTrans &) const override {}
    void doDrawSelected(QPainter *, const GCoordTrans &) const override {}
    void doDrawElastic(QPainter *, const GCoordTrans &) const override {}
};

} // namespace

// A kind that does not say how it is hit is neither hit nor selected, even inside its box.
TEST(HitTests, KindWithoutItsOwnTestsIsNeverHit)
{
    GPlotwork drawing;
    auto marker = std::make_unique<MarkerItem>(&drawing, drawing.genID());
    // This kind has no setter that would build its box, so it is built here. Without a box around
    // (0, 0) the misses below would prove nothing.
    marker->rebuildOutRect();
    const GPlotworkItem *item = marker.get();
    drawing.add(std::move(marker));

    EXPECT_FALSE(item->hitTest({0, 0}, 1));
    EXPECT_FALSE(item->hitSelect({-10, -10}, {10, 10}, 0)) << "a window around its box";
    EXPECT_FALSE(item->hitSelect({10, 10}, {-10, -10}, 0)) << "a crossing rectangle over it";
    EXPECT_EQ(drawing.hitTest({0, 0}, 1), nullptr);
}

TEST(HitTests, PointsOnEachKind)
{
    GVectorLine line(nullptr, 1, 0);
    line.setPoints({0, 0}, {10, 0});
    expectHits(line, {{{5, 0.4}, 0.3, false},
                      {{5, 0.4}, 0.5, true},
                      {{-0.4, 0}, 0.5, true},
                      {{11, 0}, 0.5, false}});

    // Only the ring is hit, so the centre misses. A new circle's pen is one unit wide, but that
    // does not widen the target: (3, 3) is 4.24 from the centre and 0.76 from the ring, and it
    // misses at 0.3 although the pen's edge is only 0.26 away.
    GVectorCircle circle(nullptr, 2, 0);
    circle.setCircle({0, 0}, 5);
    expectHits(circle, {{{5.2, 0}, 0.3, true},
                        {{0, 0}, 0.3, false},
                        {{0, -4.8}, 0.3, true},
                        {{3, 3}, 0.3, false}});

    // A hatch is hit over its whole area, even with no tolerance, and the tolerance reaches
    // outward from its edge.
    GVectorHatch hatch(nullptr, 3, 0);
    hatch.setXPoly(square(0, 0, 4));
    expectHits(hatch, {{{2, 2}, 0, true}, {{4.1, 2}, 0.2, true}, {{5, 2}, 0.2, false}});

    GVectorPoint point(nullptr, 4, 0);
    // Size 4 means a reach of 2 from the centre, and the limit itself counts: (3.5, 1) is 0.5
    // beyond the mark, missed at 0.4 and hit at 0.5.
    point.setPoint({1, 1}, 4, GVectorPoint::ptsDot);
    expectHits(point, {{{3, 1}, 0, true}, {{3.5, 1}, 0.4, false}, {{3.5, 1}, 0.5, true}});

    GVectorText text(nullptr, 5, 0);
    GTextParams params;
    params.text = "Wall";
    params.insertPt = {10, 10};
    params.height = 2;
    params.vertAlignment = vaBottom;
    text.setText(params);
    const vmk::CBox2 box = text.outRect();
    ASSERT_FALSE(box.IsEmpty()) << "a text has the box of its extent";
    // The extent depends on the font, so the point to hit is taken from the box and not written as
    // a number.
    expectHits(text, {{box.Center(), 0, true}, {{9, 9}, 0.1, false}});
    EXPECT_FALSE(text.hitSelect({0, 0}, {1, 1}, 0)) << "a rectangle elsewhere leaves the text";
    EXPECT_FALSE(text.hitSelect({1, 1}, {0, 0}, 0)) << "a rectangle elsewhere leaves the text";
}

TEST(HitTests, DotMarksHitAroundTheirCentre)
{
    GVectorLine line(nullptr, 1, 0);
    line.setPoints({0, 0}, {10, 0});
    line.setEndMarkStyle(msDot);
    line.setEndMarkSize(4);
    // The dot has radius 2 around (10, 0) and counts as a filled disc: (10, 1.9) is hit with no
    // tolerance, though it lies off both the line and the dot's rim.
    expectHits(line, {{{10, 1.9}, 0, true}, {{11.9, 0}, 0, true}, {{10, 2.5}, 0.1, false}});
}

// Windows need the whole box, arrow heads included; crossing rectangles touching the item's
// area are enough; a point-sized rectangle is a point hit.
TEST(HitTests, SelectionRectangles)
{
    GVectorLine line(nullptr, 1, 0);
    line.setPoints({0, 0}, {10, 0});
    line.setEndMarkStyle(msArrow);
    // An arrow of size 3 has corners one unit to each side of the line, so a window from y = -0.5
    // to 0.5 holds the line but not the arrow.
    line.setEndMarkSize(3);
    struct Case
    {
        vmk::CVec2 p1, p2;
        bool selected;
        const char *what;
    };
    const Case cases[] = {
        {{-1, -2}, {11, 2}, true, "window around all"},
        {{-1, -0.5}, {11, 0.5}, false, "window missing the arrow's corners"},
        {{6, 2}, {4, -2}, true, "crossing the line"},
        {{6, 2}, {4, 1}, false, "crossing above the line"},
        {{5, 3}, {5, -3}, true, "flat crossing rectangle across the line"},
        {{5, 0}, {5, 0}, true, "a point on the line"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(line.hitSelect(c.p1, c.p2, 0.1), c.selected) << c.what;

    GVectorCircle circle(nullptr, 2, 0);
    circle.setCircle({0, 0}, 5);
    // The corner (4.5, 4.5) is 6.36 from the centre, outside radius 5 though inside the box. The
    // next rectangle lies wholly within the ring and still selects, unlike a point hit at the
    // centre.
    EXPECT_FALSE(circle.hitSelect({5, 5}, {4.5, 4.5}, 0)) << "in the box's corner, off the disc";
    EXPECT_TRUE(circle.hitSelect({1, 1}, {-1, -1}, 0)) << "the region is the whole disc";
    EXPECT_TRUE(circle.hitSelect({6, 1}, {4, -1}, 0));

    GVectorPoint point(nullptr, 3, 0);
    point.setPoint({0, 0}, 4, GVectorPoint::ptsCross);
    EXPECT_TRUE(point.hitSelect({3, 3}, {2, 2}, 0)) << "touching the box is enough";
}

TEST(HitTests, DrawingAnswersTheFirstHitOfTheWantedKinds)
{
    GPlotwork drawing;
    auto hatch = std::make_unique<GVectorHatch>(&drawing, drawing.genID(), 0);
    hatch->setXPoly(square(0, 0, 10));
    drawing.add(std::move(hatch));
    auto line = std::make_unique<GVectorLine>(&drawing, drawing.genID(), 0);
    line->setPoints({0, 5}, {10, 5});
    drawing.add(std::move(line));
    EXPECT_EQ(drawing.hitTest({5, 5}, 0.1), drawing.item(0)) << "list order decides";
    // The hatch comes first in the list and covers the point too, so the line is found only when
    // the kinds leave the hatch out.
    EXPECT_EQ(drawing.hitTest({5, 5}, 0.1, {vdiLine, vdiArc}), drawing.item(1));
    EXPECT_EQ(drawing.hitTest({20, 5}, 0.1), nullptr);

    // A set gathered at run time, as a host's kind filter is: the kinds painted as lines.
    GVDITypeSet kinds;
    for (int kind = vdiPoint; kind <= vdiPolyline; ++kind) {
        if (vdiDisplayLevel(EnVDIType(kind)) == 1)
            kinds.insert(EnVDIType(kind));
    }
    EXPECT_EQ(drawing.hitTest({5, 5}, 0.1, kinds), drawing.item(1));
    EXPECT_EQ(drawing.snapDrawingItem({5, 5}, 0.1, kinds), drawing.item(1));
    // Both items lie under the point, but neither is of a wanted kind, so the answer is null and
    // not the nearest item.
    kinds = {vdiText, vdiPoint};
    EXPECT_EQ(drawing.hitTest({5, 5}, 0.1, kinds), nullptr);
}

// A new circle is the unit circle drawn one unit wide, a new point a cross of size 4.
TEST(HitTests, NewItemsStartDefined)
{
    GVectorCircle circle(nullptr, 1, 0);
    // No setter runs on this circle, so its box is built by hand. It reaches the radius 1 plus
    // half the pen width, 0.5, to each side.
    circle.buildOutRect();
    EXPECT_EQ(circle.outRect(), vmk::CBox2({-1.5, -1.5}, {1.5, 1.5}));
    GVectorPoint point(nullptr, 2, 0);
    point.buildOutRect();
    EXPECT_EQ(point.outRect(), vmk::CBox2({-2, -2}, {2, 2}));
    GVectorText text(nullptr, 3, 0);
    EXPECT_TRUE(text.outRect().IsEmpty());
    EXPECT_FALSE(text.hitTest({0, 0}, 1)) << "an empty text has nothing to hit";
}

TEST(Grips, EachKindPlacesItsGrips)
{
    GVectorCircle circle(nullptr, 1, 0);
    circle.setCircle({1, 1}, 2);
    // The index fixes the place: centre, left, bottom, right, top.
    const vmk::CVec2 expected[] = {{1, 1}, {-1, 1}, {1, -1}, {3, 1}, {1, 3}};
    ASSERT_EQ(circle.gripCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(circle.grip(i).IsEqual(expected[i], 1e-12)) << i;

    // Two lines and an arc: the three starts and the arc's middle; the last end has none.
    vmk::CLoop chain;
    chain.AddCurve(new vmk::CLine2d({0, 0}, {2, 0}));
    // This arc runs from angle pi at (2, 0) over the top to angle 0 at (4, 0), which joins the two
    // lines. Its middle (3, 1) is listed after all the starts, so it is grip 3 and not grip 2.
    chain.AddCurve(new vmk::CArc2d({3, 0}, 1, M_PI, 0));
    chain.AddCurve(new vmk::CLine2d({4, 0}, {6, 0}));
    GVectorPolyline polyline(nullptr, 2, 0);
    polyline.setPolyline(chain);
    ASSERT_EQ(polyline.gripCount(), 4);
    EXPECT_TRUE(polyline.grip(1).IsEqual({2, 0}, 1e-12));
    EXPECT_TRUE(polyline.grip(2).IsEqual({4, 0}, 1e-12));
    EXPECT_TRUE(polyline.grip(3).IsEqual({3, 1}, 1e-12)) << "the arc's middle";

    GVectorLine line(nullptr, 3, 0);
    line.setPoints({0, 0}, {4, 2});
    EXPECT_TRUE(line.grip(2).IsEqual({2, 1}, 1e-12));
}
