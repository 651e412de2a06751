// The 2D curve objects: arcs, segments, point output and reversal.
#include "CurveSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Stepweave;
using namespace StepweaveTest;

TEST(Curves2dTest, ArcsAroundTheOrigin)
{
    // Arcs run counter-clockwise from the first point to the second. From (-2, 0) at angle pi the
    // end (2, 0) must therefore be 2 pi and not 0, which takes the arc below the origin; with the
    // points swapped it runs from 0 to pi above it.
    auto lower = makeArcAroundOrigin({-2, 0}, {2, 0});
    EXPECT_NEAR(lower->startParameter(), kPi, 1e-12);
    EXPECT_NEAR(lower->endParameter(), 2 * kPi, 1e-12);
    auto upper = makeArcAroundOrigin({2, 0}, {-2, 0});
    EXPECT_NEAR(upper->startParameter(), 0, 1e-12);
    EXPECT_NEAR(upper->endParameter(), kPi, 1e-12);
    // The two points lie 2 and 3 away from the origin, and the smaller distance becomes the
    // radius.
    auto smaller = makeArcAroundOrigin({2, 0}, {0, 3});
    EXPECT_DOUBLE_EQ(static_cast<const QvCircle2d &>(smaller->basisCurve()).radius(), 2.0);
}

TEST(Curves2dTest, PointCountsOfTrimmedCurves)
{
    struct Case
    {
        double start;
        double end;
        size_t points;
    };
    // A full turn gives 37 points, which is 36 steps of 10 degrees plus the start. An arc of 0.1
    // is shorter than one step but still gets a middle point. The last row has its end below its
    // start and is walked clockwise over 0.2; going the other way round would take far more than 3
    // points.
    for (const Case &c : {Case{0, 2 * kPi, 37}, Case{0, 0.1, 3}, Case{0.1, -0.1, 3}}) {
        const auto arc = makeArc({0, 0}, 1, c.start, c.end);
        const PointList2 points = pointsOf(*arc);
        EXPECT_EQ(points.size(), c.points) << c.start << " to " << c.end;
        EXPECT_NEAR(points.back()[0], std::cos(c.end), 1e-12);
    }
    const PointList2 clockwise = pointsOf(*makeArc({0, 0}, 1, 0.1, -0.1));
    // Halfway between 0.1 and -0.1 is angle 0, whose sine is 0.
    EXPECT_NEAR(clockwise[1][1], 0.0, 1e-12) << "the middle point of a clockwise arc";
    expectPoints(pointsOf(*makeSegment({0, 0}, {1000, 0})), {{0, 0}, {1000, 0}});
    // Two equal points leave no direction to normalise. The end parameter must be exactly 0; a NaN
    // from dividing by the zero length would fail this comparison.
    const auto degenerate = makeSegment({1, 1}, {1, 1});
    EXPECT_EQ(degenerate->endParameter(), 0.0);
}

TEST(Curves2dTest, CompositeJoinsEndToStart)
{
    std::vector<std::unique_ptr<IBoundedCurve2d>> segments;
    // The first segment ends at (1, 0), which is where the second one ends too. The second must be
    // output backwards and the shared point written once, giving three points instead of four.
    segments.push_back(makeSegment({0, 0}, {1, 0}));
    segments.push_back(makeSegment({1, 1}, {1, 0}));
    QvCompositeCurve2d composite(std::move(segments));
    expectPoints(pointsOf(composite), {{0, 0}, {1, 0}, {1, 1}});
}

TEST(Curves2dTest, ReverseTwiceRestores)
{
    auto arc = makeArc({0, 0}, 1, 0.5, 2.0);
    auto polyline = makePolyline({{0, 0}, {1, 0}, {1, 1}});
    std::vector<std::unique_ptr<IBoundedCurve2d>> segments;
    segments.push_back(makeSegment({0, 0}, {1, 0}));
    segments.push_back(makeSegment({1, 0}, {1, 1}));
    QvCompositeCurve2d composite(std::move(segments));
    // The casts give the three different classes the one common type that the braced list needs.
    for (IBoundedCurve2d *curve :
         {static_cast<IBoundedCurve2d *>(arc.get()), static_cast<IBoundedCurve2d *>(polyline.get()),
          static_cast<IBoundedCurve2d *>(&composite)}) {
        const PointList2 before = pointsOf(*curve);
        curve->reverse();
        const PointList2 reversed = pointsOf(*curve);
        // Reversal must swap the ends before it is undone; otherwise a reverse that did nothing
        // would pass the test.
        EXPECT_NEAR(reversed.front()[0], before.back()[0], 1e-12);
        curve->reverse();
        expectPoints(pointsOf(*curve), before);
    }
}

// A reader walks a profile's curves through their interfaces, knowing no class.
TEST(Curves2dTest, EveryKindAnswersThroughItsInterface)
{
    const QvLine2d line({1, 2}, {0, 1});
    const ILine2d &asLine = line;
    EXPECT_EQ(asLine.location(), (Point2{1, 2}));
    EXPECT_EQ(asLine.direction(), (Point2{0, 1}));

    const auto arc = makeArc({3, 4}, 5, 0.5, 2.0);
    const ITrimmedCurve2d &trimmed = *arc;
    EXPECT_EQ(trimmed.startParameter(), 0.5);
    EXPECT_EQ(trimmed.endParameter(), 2.0);
    // A cast to a reference throws when the basis curve is no circle, so a wrong kind fails the
    // test here and not at a later read.
    const auto &circle = dynamic_cast<const ICircle2d &>(trimmed.basisCurve());
    EXPECT_EQ(circle.centre(), (Point2{3, 4}));
    EXPECT_EQ(circle.radius(), 5.0);

    const auto polyline = makePolyline({{0, 0}, {1, 0}, {1, 1}});
    const IPolyline2d &points = *polyline;
    ASSERT_EQ(points.pointCount(), 3);
    EXPECT_EQ(points.point(2), (Point2{1, 1}));

    std::vector<std::unique_ptr<IBoundedCurve2d>> segments;
    segments.push_back(makeSegment({0, 0}, {1, 0}));
    segments.push_back(makeSegment({1, 0}, {1, 1}));
    const QvCompositeCurve2d composite(std::move(segments));
    const ICompositeCurve2d &joined = composite;
    ASSERT_EQ(joined.segmentCount(), 2);
    EXPECT_EQ(joined.segment(1).endPoint(), (Point2{1, 1}));
}
