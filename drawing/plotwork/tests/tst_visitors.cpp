/*
 * Applies move, rotate, mirror, stretch, grip and snap visitors to drawing items through accept
 * and checks the resulting geometry. The editing visitors change the item they visit, and accept
 * reports that to the drawing, while the snap visitor only stores a result in itself. Fixture
 * helpers build points and polylines in a shared drawing, so that changeCount can tell an edit
 * from a query. Tests often apply several visitors to one item in turn, so an expected coordinate
 * may start from the result of the step before.
 */
#include <GPlotwork.h>
#include <GVDIDragGripVisitor.h>
#include <GVDIMatrixVisitor.h>
#include <GVDIMoveVisitor.h>
#include <GVDISnapVertexVisitor.h>
#include <GVDIStretchVisitor.h>
#include <GVectorArc.h>
#include <GVectorCircle.h>
#include <GVectorHatch.h>
#include <GVectorLine.h>
#include <GVectorPoint.h>
#include <GVectorPolyline.h>
#include <GVectorText.h>

#include <curves/CArc2d.h>
#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Rotations and arcs go through sines and cosines, so results are compared within 1e-9 rather than
// exactly.
bool same(const vmk::CVec2 &a, const vmk::CVec2 &b)
{
    return a.IsEqual(b, 1e-9);
}

// Items owned by one drawing, so that their change reports are counted.
class VisitorTest : public ::testing::Test
{
protected:
    template<class T>
    T *add()
    {
        auto item = std::make_unique<T>(&m_drawing, m_drawing.genID(), 0);
        T *raw = item.get();
        m_drawing.add(std::move(item));
        return raw;
    }
    GVectorPoint *point(const vmk::CVec2 &at)
    {
        GVectorPoint *p = add<GVectorPoint>();
        p->setPoint(at, 4, GVectorPoint::ptsCross);
        return p;
    }
    // Joins the vertices in order with straight coedges, coedge i starting at vertex i. Closing
    // adds one from the last vertex back to the first, so four vertices give coedges 0 to 3. A
    // closed polyline needs at least one vertex, as back and front are read.
    GVectorPolyline *polyline(std::initializer_list<vmk::CVec2> vertices, bool closed)
    {
        vmk::CLoop loop;
        const std::vector<vmk::CVec2> v(vertices);
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            loop.AddCurve(new vmk::CLine2d(v[i], v[i + 1]));
        if (closed)
            loop.AddCurve(new vmk::CLine2d(v.back(), v.front()));
        GVectorPolyline *p = add<GVectorPolyline>();
        p->setPolyline(loop);
        return p;
    }
    const vmk::CCurve2d &coedge(const GVectorPolyline *p, int i)
    {
        return *p->polyline().GetCurve(i);
    }

    GPlotwork m_drawing;
};

} // namespace

TEST_F(VisitorTest, MoveRotateAndMirror)
{
    GVectorPoint *p = point({2, 1});
    // The step is about 3e-17, far less than the gap between neighbouring doubles near 1 or 2, so
    // adding it changes nothing.
    GVDIMoveVisitor tiny({0, 0}, {std::sqrt(1e-33), 0});
    const int changes = m_drawing.changeCount();
    p->accept(tiny);
    EXPECT_EQ(p->insertPt(), vmk::CVec2(2, 1)) << "a move below rounding leaves it";
    EXPECT_EQ(m_drawing.changeCount(), changes + 1) << "accept still reports once";

    // Seen from (1, 1) the second point lies straight up, which is a turn of 90 degrees; its
    // distance of 2 does not matter. The point's offset (1, 0) becomes (0, 1), giving (1, 2).
    GVDIRotateVisitor quarter({1, 1}, {1, 3});
    p->accept(quarter);
    EXPECT_TRUE(same(p->insertPt(), {1, 2}));

    GVectorPoint *q = point({2, 0});
    GVDIMirrorVisitor diagonal({0, 0}, {1, 1});
    q->accept(diagonal);
    EXPECT_TRUE(same(q->insertPt(), {0, 2}));
    // Two equal points give no direction. Across the horizontal y = 1, (0, 2) lands on (0, 0).
    GVDIMirrorVisitor horizontal({0, 1}, {0, 1});
    q->accept(horizontal);
    EXPECT_TRUE(same(q->insertPt(), {0, 0})) << "equal points mirror across the horizontal";

    GVectorText *text = add<GVectorText>();
    GTextParams params;
    params.text = "A";
    params.insertPt = {2, 1};
    params.angle = 0.5;
    params.height = 1;
    text->setText(params);
    text->accept(quarter);
    EXPECT_TRUE(same(text->insertPt(), {1, 2}));
    EXPECT_EQ(text->textParams().angle, 0.5) << "a text keeps its angle";

    GVectorArc *arc = add<GVectorArc>();
    ASSERT_TRUE(arc->setArc({0, 0}, {2, 0}, 1, 1));
    arc->accept(diagonal);
    EXPECT_TRUE(same(arc->xLine()->StartPoint(), {0, 0}));
    EXPECT_TRUE(same(arc->xLine()->EndPoint(), {0, 2}));
    // The last setArc argument, 1, makes the arc run counter-clockwise, through (1, -1). The
    // diagonal swaps x and y, so that point becomes (-1, 1) and sets the left edge of the box.
    EXPECT_NEAR(arc->outRect().min.x, -1, 1e-9) << "the box follows the edit";
}

TEST_F(VisitorTest, Stretch)
{
    // A 170-degree arc of radius 1 about (0, 0); its start (1, 0) lies in the window.
    GVectorArc *arc = add<GVectorArc>();
    const double sweep = 170 * M_PI / 180;
    ASSERT_TRUE(arc->setArc({1, 0}, {std::cos(sweep), std::sin(sweep)}, 1, 1));
    // The start moves to (1.5, 0), about 2.49 from the end near (-0.98, 0.17). A circle of radius
    // 1 has no chord longer than 2, so no such arc can join them.
    GVDIStretchVisitor far(vmk::CBox2({0.5, -0.5}, {1.5, 0.5}), {0, 0}, {0.5, 0});
    arc->accept(far);
    EXPECT_FALSE(arc->isArc()) << "a chord reaching the diameter makes a straight line";
    EXPECT_EQ(arc->xLine()->Type(), vmk::kLine2dType);
    EXPECT_TRUE(same(arc->xLine()->StartPoint(), {1.5, 0}));

    GVectorArc *whole = add<GVectorArc>();
    ASSERT_TRUE(whole->setArc({0, 0}, {2, 0}, 1, 1));
    GVDIStretchVisitor both(vmk::CBox2({-1, -2}, {3, 2}), {0, 0}, {0, 5});
    whole->accept(both);
    EXPECT_TRUE(whole->isArc());
    EXPECT_TRUE(same(whole->xLine()->StartPoint(), {0, 5}));
    EXPECT_TRUE(same(whole->xLine()->EndPoint(), {2, 5}));

    GVectorCircle *circle = add<GVectorCircle>();
    circle->setCircle({0, 0}, 5);
    GVDIStretchVisitor rim(vmk::CBox2({4, -1}, {6, 1}), {0, 0}, {3, 0});
    circle->accept(rim);
    EXPECT_EQ(circle->centerPt(), vmk::CVec2(0, 0)) << "only a window holding the centre moves it";
    EXPECT_EQ(circle->radius(), 5);

    GVectorPolyline *chain = polyline({{0, 0}, {2, 0}, {2, 2}}, false);
    // Only the vertex (2, 0) is in the window. Two coedges meet there, and both copies of it must
    // move or the chain would come apart.
    GVDIStretchVisitor corner(vmk::CBox2({1.5, -0.5}, {2.5, 0.5}), {0, 0}, {1, 0});
    chain->accept(corner);
    EXPECT_TRUE(same(coedge(chain, 0).EndPoint(), {3, 0}));
    EXPECT_TRUE(same(coedge(chain, 1).StartPoint(), {3, 0}));
    EXPECT_TRUE(same(coedge(chain, 1).EndPoint(), {2, 2}));
}

TEST_F(VisitorTest, DragGripOfLinesAndArcs)
{
    GVectorLine *line = add<GVectorLine>();
    line->setPoints({0, 0}, {4, 0});
    // The visitor takes a grip index and two points, and moves the grip by their difference, here
    // (0, 1).
    GVDIDragGripVisitor drag(1, {0, 0}, {0, 1});
    line->accept(drag);
    EXPECT_TRUE(same(line->xLine()->EndPoint(), {4, 1}));
    EXPECT_TRUE(same(line->xLine()->StartPoint(), {0, 0}));
    drag.setGripIdx(2);
    line->accept(drag);
    EXPECT_TRUE(same(line->xLine()->StartPoint(), {0, 1})) << "the middle grip moves the line";
    EXPECT_TRUE(same(line->xLine()->EndPoint(), {4, 2}));

    GVectorArc *arc = add<GVectorArc>();
    ASSERT_TRUE(arc->setArc({0, 0}, {2, 0}, 1, 2)); // clockwise: its middle is (1, 1)
    GVDIDragGripVisitor middle(2, {0, 0}, {0, 1});
    arc->accept(middle);
    // Must stop the test on failure: the cast below is valid only while the curve is an arc.
    ASSERT_TRUE(arc->isArc());
    const auto &reshaped = static_cast<const vmk::CArc2d &>(*arc->xLine());
    // The ends stay and the middle goes from (1, 1) to (1, 2), so the radius has to change: the
    // circle through the three points has centre (1, 0.75) and radius 1.25.
    EXPECT_TRUE(same(reshaped.GetPoint((reshaped.StartParam() + reshaped.EndParam()) / 2), {1, 2}));
    EXPECT_TRUE(same(reshaped.StartPoint(), {0, 0}));

    const vmk::CVec2 endBefore = arc->xLine()->EndPoint();
    GVDIDragGripVisitor ontoEnd(0, arc->xLine()->StartPoint(), endBefore);
    arc->accept(ontoEnd);
    EXPECT_TRUE(same(arc->xLine()->StartPoint(), {0, 0})) << "no arc from a point to itself";
}

TEST_F(VisitorTest, DragGripOfPolylines)
{
    GVectorPolyline *closed = polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    GVDIDragGripVisitor drag(2, {0, 0}, {1, 1});
    closed->accept(drag);
    EXPECT_TRUE(same(coedge(closed, 1).EndPoint(), {5, 5}));
    EXPECT_TRUE(same(coedge(closed, 2).StartPoint(), {5, 5}));
    // The first vertex is shared by the first and the last coedge of a closed loop.
    drag.setGripIdx(0);
    closed->accept(drag);
    EXPECT_TRUE(same(coedge(closed, 0).StartPoint(), {1, 1}));
    EXPECT_TRUE(same(coedge(closed, 3).EndPoint(), {1, 1}));
    // Grip 3 sits on the start of coedge 3 and moves that vertex.
    drag.setGripIdx(3);
    closed->accept(drag);
    EXPECT_TRUE(same(coedge(closed, 3).StartPoint(), {1, 5}));
    EXPECT_TRUE(same(coedge(closed, 2).EndPoint(), {1, 5}));

    // An arc coedge's grip follows the vertex grips and reshapes it through its middle.
    vmk::CLoop withArc;
    withArc.AddCurve(new vmk::CLine2d({0, 0}, {2, 0}));
    withArc.AddCurve(new vmk::CArc2d({3, 0}, 1, M_PI, 0));
    GVectorPolyline *bent = add<GVectorPolyline>();
    bent->setPolyline(withArc);
    // Two coedges of an open polyline take grips 0 and 1 for their starts, so the arc's middle is
    // grip 2. Pulled up by 1 it goes from (3, 1) to (3, 2).
    GVDIDragGripVisitor arcMiddle(2, {0, 0}, {0, 1});
    bent->accept(arcMiddle);
    const vmk::CCurve2d &arc = coedge(bent, 1);
    EXPECT_TRUE(same(arc.GetPoint((arc.StartParam() + arc.EndParam()) / 2), {3, 2}));

    // Grips past the count, and any grip of an empty polyline, change no vertex; the loop is
    // still handed back to the item, which reports it.
    GVectorPolyline *open = polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
    // Three open coedges have grips 0 to 2, so 3 is the first index past them and -1 lies below
    // them.
    for (const int grip : {3, 4, 100, -1}) {
        const int before = m_drawing.changeCount();
        GVDIDragGripVisitor past(grip, {0, 0}, {0, 1});
        open->accept(past);
        // One report comes from giving the loop back to the item and one from accept itself.
        EXPECT_EQ(m_drawing.changeCount() - before, 2) << grip;
    }
    GVectorPolyline *empty = add<GVectorPolyline>();
    GVDIDragGripVisitor onEmpty(0, {0, 0}, {0, 1});
    empty->accept(onEmpty);
    EXPECT_EQ(empty->polyline().CoedgeCount(), 0);
    EXPECT_EQ(open->polyline().CoedgeCount(), 3);
    EXPECT_TRUE(same(coedge(open, 2).EndPoint(), {3, 0}));
    // The last grip of an open polyline sits on the start of its last coedge and moves that
    // vertex; the open end has no grip.
    GVDIDragGripVisitor last(2, {0, 0}, {0, 1});
    open->accept(last);
    EXPECT_TRUE(same(coedge(open, 2).StartPoint(), {2, 1}));
    EXPECT_TRUE(same(coedge(open, 1).EndPoint(), {2, 1}));
    EXPECT_TRUE(same(coedge(open, 2).EndPoint(), {3, 0}));
}

TEST_F(VisitorTest, DragGripOfCircles)
{
    GVectorCircle *circle = add<GVectorCircle>();
    circle->setCircle({0, 0}, 2);
    GVDIDragGripVisitor radius(3, {0, 0}, {1, 0});
    circle->accept(radius);
    EXPECT_NEAR(circle->radius(), 3, 1e-12);
    GVDIDragGripVisitor centre(0, {0, 0}, {1, 1});
    circle->accept(centre);
    EXPECT_TRUE(same(circle->centerPt(), {1, 1}));
    EXPECT_NEAR(circle->radius(), 3, 1e-12);
}

// A visitor made by a caller can be destroyed through its base.
TEST(Visitors, DestroyedThroughTheirBase)
{
    struct Counted : GVDIMoveVisitor
    {
        explicit Counted(bool &gone)
            : GVDIMoveVisitor({0, 0}, {1, 1})
            , m_gone(gone)
        {}
        // override compiles only if the base destructor is virtual. Without that, deleting through
        // GVDIVisitor would be undefined and this destructor might not run.
        ~Counted() override { m_gone = true; }
        bool &m_gone;
    };
    bool gone = false;
    std::unique_ptr<GVDIVisitor> visitor = std::make_unique<Counted>(gone);
    visitor.reset();
    EXPECT_TRUE(gone);
}

TEST_F(VisitorTest, SnapIsAQueryThatChangesNothing)
{
    GVectorPoint *p = point({0, 0});
    GVectorLine *line = add<GVectorLine>();
    line->setPoints({0, 0}, {10, 0});
    GVectorPolyline *twin = polyline({{2, 1}, {0, 1}, {1, 5}}, false);
    GVectorText *text = add<GVectorText>();
    GTextParams params;
    params.text = "A";
    params.insertPt = {0, 0};
    params.height = 1;
    text->setText(params);
    // Taken after the items are built, because building them counts changes.
    const int changes = m_drawing.changeCount();

    // The distance is exactly 1, equal to the tolerance, which is the border case: a point refuses
    // it and a line end accepts it.
    GVDISnapVertexVisitor oneAway({1, 0}, 1);
    p->accept(oneAway);
    EXPECT_FALSE(oneAway.snapSuccess()) << "a point snaps strictly within the tolerance";
    GVDISnapVertexVisitor nearEnd({11, 0}, 1);
    line->accept(nearEnd);
    EXPECT_TRUE(nearEnd.snapSuccess()) << "line ends snap at the tolerance";
    EXPECT_EQ(nearEnd.snapPt(), vmk::CVec2(10, 0));
    // (2, 1) and (0, 1) are both 1 away and (1, 5) is 4 away, beyond 1.5. A later vertex must be
    // strictly nearer to replace the first.
    GVDISnapVertexVisitor between({1, 1}, 1.5);
    twin->accept(between);
    EXPECT_TRUE(between.snapSuccess());
    EXPECT_EQ(between.snapPt(), vmk::CVec2(2, 1)) << "of two equally near vertices the first";
    GVDISnapVertexVisitor atInsert({0, 0}, 1);
    text->accept(atInsert);
    EXPECT_FALSE(atInsert.snapSuccess()) << "a text has no vertex to snap to";

    EXPECT_EQ(m_drawing.changeCount(), changes) << "a query reports no change";
}

// The setters change a circle's arcs in place, so a turned circle keeps its arcs' angles; a loop
// whose first curve is no arc leaves the extent as it was.
TEST_F(VisitorTest, CircleSettersKeepTheTurnedArcs)
{
    GVectorCircle *circle = add<GVectorCircle>();
    // A quarter turn about the centre: the first arc now starts at the top instead of on the
    // right, so radius 2 puts that start at (0, 2). Arcs built anew would put it at (2, 0).
    GVDIRotateVisitor turn({0, 0}, {0, 1});
    circle->accept(turn);
    circle->setRadius(2);
    const vmk::CCurve2d &first = *circle->asXCircleLine().GetCurve(0);
    EXPECT_TRUE(same(first.StartPoint(), {0, 2}));
    circle->setCenterPt({1, 0});
    EXPECT_TRUE(same(circle->asXCircleLine().GetCurve(0)->StartPoint(), {1, 2}));
    // The second arc ends where the first begins; both have to be moved for the circle to stay
    // closed.
    EXPECT_TRUE(same(circle->asXCircleLine().GetCurve(1)->EndPoint(), {1, 2}));

    circle->asXCircleLine().AddCurve(new vmk::CLine2d({0, 0}, {50, 50}));
    GVectorCircle *copy = add<GVectorCircle>();
    copy->assign(*circle);
    EXPECT_EQ(copy->asXCircleLine().CoedgeCount(), 2) << "a copy takes the first two arcs";
    EXPECT_TRUE(same(copy->asXCircleLine().GetCurve(0)->StartPoint(), {1, 2}));

    const vmk::CBox2 before = circle->outRect();
    circle->asXCircleLine().Clear();
    // A line this long would enlarge the box if it were measured.
    circle->asXCircleLine().AddCurve(new vmk::CLine2d({0, 0}, {50, 50}));
    circle->buildOutRect();
    EXPECT_TRUE(same(circle->outRect().min, before.min));
    EXPECT_TRUE(same(circle->outRect().max, before.max));
}
