// Cutting extruded bodies by convex cutters without the general boolean operator: results
// agree with the operator's, and cuts the prism cannot take are left to it untouched.
#include "bodies/PrismBody.h"
#include "GeometrySupport.h"
#include "bodies/ConvexPiece.h"
#include "bodies/CutBody.h"

#include <booleans/CBooleanOperate.h>
#include <curves/CArc2d.h>

#include <cmath>
#include <random>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// Everything above the slanted plane z = 7.5 + 0.015 x (for the box [0, 10]^3) and well beyond:
// a quad in the xz plane swept along y.
vmk::CExtrudedBody *slantedCutter()
{
    // The lower edge runs from (-100, 6) to (100, 9), a slope of 0.015, so the plane meets the box
    // at z = 7.5 for x = 0 and 7.65 for x = 10.
    auto *polygon = new vmk::CPolygon({{-100, 6}, {100, 9}, {100, 100}, {-100, 100}});
    // The frame's second axis is the world's z, which stands the outline upright. Sweeping 100
    // along y from -50 ends at 50, well past the box on both sides.
    const vmk::CCoordSystem frame({0, -50, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    vmk::CExtrudedBody *body = vmk::GBodyBuilder(true).ExtrudeBody(frame, polygon, {0, 1, 0}, 100);
    // The outline is released by the function that made it; the body goes to the caller, who has
    // to free it.
    polygon->Free();
    return body;
}

// Frees its body at the end of the scope. The ASSERT macros leave a test early by returning, so a
// Free written at the end of the test would be skipped.
struct Released
{
    vmk::CBody *body;
    explicit Released(vmk::CBody *b)
        : body(b)
    {}
    // A copy would hold the same pointer and free the body a second time.
    Released(const Released &) = delete;
    Released &operator=(const Released &) = delete;
    // Free is called without a null check, so the pointer handed in must be a real body.
    ~Released() { body->Free(); }
};

// The reference the tests compare with: subtracts the cutters one after another with the general
// operator. Returns -1 when a subtraction gives no body, a value no real volume can have.
double libraryVolume(const vmk::CBody &body, const std::vector<const vmk::CBody *> &cutters)
{
    // Works on a clone, because the loop frees each intermediate body and the caller still needs
    // the original.
    vmk::CBody *current = body.Clone();
    for (const vmk::CBody *cutter : cutters) {
        vmk::CBody *cut = vmk::CBooleanOperate(true).Subtract(current, cutter);
        // The previous body is freed before the null test below, so the early return leaves
        // nothing behind.
        current->Free();
        current = cut;
        if (!current)
            return -1;
    }
    // The volume has to be read before the body is freed.
    const double volume = current->Volume();
    current->Free();
    return volume;
}

} // namespace

// Applies each case's cutters to one prism in turn, then checks the result against a volume worked
// out by hand and against the operator's.
TEST(PrismBodyTest, CutsMatchTheBooleanOperator)
{
    struct Case
    {
        const char *name;
        // Corners of the hole as x0, y0, x1, y1; an empty list means no hole.
        std::vector<double> hole;
        // Each box is x0, y0, x1, y1, the starting z and then the height, not the top: {-5, -5,
        // 15, 15, -5, 7} ends at z = 2.
        std::vector<std::vector<double>> boxes;
        bool slanted;
        // Expected answer of the last cut; answers to earlier cuts of the same case are not
        // compared.
        PrismBody::CutResult last;
        double volume;
    };
    // Under the slanted plane the mean height is 7.575, which over 10 x 10 gives 757.5. The 2 x 2
    // hole is centred at x = 3, where the plane is at 7.545, so it takes away 4 * 7.545 = 30.18.
    // The bottom cut removes 2 of height, or 200.
    const Case cases[] = {
        {"slanted top", {}, {}, true, PrismBody::CutResult::Cut, 757.5},
        {"slanted top with a hole",
         {2, 2, 4, 4},
         {},
         true,
         PrismBody::CutResult::Cut,
         757.5 - 30.18},
        {"bottom cut then slanted top",
         {},
         {{-5, -5, 15, 15, -5, 7}},
         true,
         PrismBody::CutResult::Cut,
         757.5 - 200},
        {"cutter beside the body",
         {},
         {{20, 0, 30, 10, 0, 10}},
         false,
         PrismBody::CutResult::Unchanged,
         1000},
        {"cutter touching a face",
         {},
         {{10, 0, 30, 10, 0, 10}},
         false,
         PrismBody::CutResult::Unchanged,
         1000},
        {"cutter around the body",
         {},
         {{-1, -1, 11, 11, -1, 12}},
         false,
         PrismBody::CutResult::Emptied,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Released body{boxExtrusion(0, 0, 10, 10, 0, 10, c.hole)};
        BodyList owned;
        for (const auto &b : c.boxes)
            owned.append(boxExtrusion(b[0], b[1], b[2], b[3], b[4], b[5]));
        // Appended after the boxes, so in a case with both it is the slanted cut whose answer is
        // compared.
        if (c.slanted)
            owned.append(slantedCutter());
        std::optional<PrismBody> prism =
            PrismBody::fromExtrudedBody(static_cast<const vmk::CExtrudedBody &>(*body.body));
        // The optional is dereferenced in the loop below, so the test must stop here if the body
        // was not accepted.
        ASSERT_TRUE(prism);
        PrismBody::CutResult result = PrismBody::CutResult::Unchanged;
        std::vector<const vmk::CBody *> cutters;
        for (const vmk::CBody *cutter : owned) {
            const auto planes = convexPlanes(*cutter);
            ASSERT_TRUE(planes);
            // The prism is changed in place, so each cutter meets what the earlier ones left.
            result = prism->subtractConvex(*planes);
            cutters.push_back(cutter);
        }
        EXPECT_EQ(result, c.last);
        // Nothing is left to build a body from, so the volume checks are skipped for this case.
        if (result == PrismBody::CutResult::Emptied)
            continue;
        Released cut{prism->toPolyhedronBody()};
        EXPECT_NEAR(cut.body->Volume(), c.volume, 1e-6);
        // The operator gets the same cutters in the same order, which also tests the hand-made
        // figure above.
        EXPECT_NEAR(cut.body->Volume(), libraryVolume(*body.body, cutters), 1e-6);
        EXPECT_TRUE(static_cast<const vmk::CPolyhedronBody &>(*cut.body).IsClosed());
    }
}

// The cutter takes a 5 x 5 corner over the full height, which would leave an L-shaped section. The
// prism has to answer NotHandled for it.
TEST(PrismBodyTest, CutThroughTheSidesIsLeftToTheOperator)
{
    Released body{boxExtrusion(0, 0, 10, 10, 0, 10)};
    Released cutter{boxExtrusion(-1, -1, 5, 5, -1, 12)};
    std::optional<PrismBody> prism =
        PrismBody::fromExtrudedBody(static_cast<const vmk::CExtrudedBody &>(*body.body));
    ASSERT_TRUE(prism);
    EXPECT_EQ(prism->subtractConvex(*convexPlanes(*cutter.body)), PrismBody::CutResult::NotHandled);
    // A refused cut must leave the prism whole, since the caller then passes the same cutter to
    // the operator. A half-made cut would show as less than 1000.
    Released whole{prism->toPolyhedronBody()};
    EXPECT_NEAR(whole.body->Volume(), 1000, 1e-9);
}

// Three bodies that must yield no planes, each for its own reason: a hole in the outline, a body
// that is convex but not an extrusion, and a concave outline.
TEST(PrismBodyTest, OnlyConvexStraightExtrusionsAreCutters)
{
    Released holed{boxExtrusion(0, 0, 10, 10, 0, 10, {2, 2, 4, 4})};
    Released cube{boxPolyhedron({0, 0, 0}, {1, 1, 1})};
    // The corner at (2, 2) turns inward, which makes the outline concave.
    auto *lShape = new vmk::CPolygon({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
    Released concave{
        vmk::GBodyBuilder(true).ExtrudeBody(vmk::CCoordSystem(), lShape, {0, 0, 1}, 5)};
    lShape->Free();
    EXPECT_FALSE(convexPlanes(*holed.body));
    EXPECT_FALSE(convexPlanes(*cube.body));
    EXPECT_FALSE(convexPlanes(*concave.body));
}

// Convex pieces of a 10 x 10 x 1 plate less box cutters: notches, slots and holes.
TEST(ConvexPieceTest, PiecesOfAPlateMatchTheBooleanOperator)
{
    struct Case
    {
        const char *name;
        // Unlike the boxes of the prism test, the last two numbers are the bottom and the top; the
        // height is their difference.
        std::vector<double> cutter;
        double volume;
    };
    // The plate's volume is 100. The corner notch overlaps it by 3 x 4 x 1 = 12, the slot by 2 x 5
    // x 1 = 10, the pocket by 12 * 0.5 = 6 and the blind hole by 12 * 0.25 = 3.
    const Case cases[] = {
        {"corner notch", {-1, -1, 3, 4, -1, 3}, 100 - 12},
        {"slot from one edge", {4, -1, 6, 5, -1, 3}, 100 - 10},
        {"hole through", {2, 3, 5, 7, -1, 3}, 100 - 12},
        {"hole flush with both faces", {2, 3, 5, 7, 0, 1}, 100 - 12},
        {"slot flush with both faces", {4, -1, 6, 5, 0, 1}, 100 - 10},
        {"pocket from the top", {2, 3, 5, 7, 0.5, 3}, 100 - 6},
        {"blind hole inside", {2, 3, 5, 7, 0.25, 0.5}, 100 - 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Released plate{boxExtrusion(0, 0, 10, 10, 0, 1)};
        const auto &b = c.cutter;
        Released cutter{boxExtrusion(b[0], b[1], b[2], b[3], b[4], b[5] - b[4])};
        std::vector<ConvexPiece> pieces;
        // A convex piece is made from a polyhedron, so the uncut plate goes through PrismBody just
        // to be converted.
        Released whole{
            PrismBody::fromExtrudedBody(static_cast<const vmk::CExtrudedBody &>(*plate.body))
                ->toPolyhedronBody()};
        pieces.push_back(
            ConvexPiece::fromBody(static_cast<const vmk::CPolyhedronBody &>(*whole.body)));
        // Replaces the list's contents with the pieces that lie outside the cutter.
        subtractConvex(pieces, *convexPlanes(*cutter.body), 1e-9);
        ASSERT_FALSE(pieces.empty());
        double volume = 0.0;
        for (const ConvexPiece &piece : pieces) {
            // Each piece is built alone, so that one open or empty piece cannot hide behind the
            // others.
            Released body{bodyOfPieces({piece}, 1e-9)};
            EXPECT_TRUE(static_cast<const vmk::CPolyhedronBody &>(*body.body).IsClosed());
            EXPECT_GT(body.body->Volume(), 0.0);
            volume += body.body->Volume();
        }
        // An overlap between pieces would be counted twice and a gap would be missing, so the sum
        // also tests how the pieces fit together.
        EXPECT_NEAR(volume, c.volume, 1e-9);
        EXPECT_NEAR(volume, libraryVolume(*plate.body, {cutter.body}), 1e-9);
    }
}

// Convex and round cutters in one sequence: the result is the operator's, whatever path each
// cut takes.
TEST(ConvexPieceTest, MixedCuttersGiveTheOperatorsVolume)
{
    Released plate{boxExtrusion(0, 0, 10, 10, 0, 1)};
    Released notch{boxExtrusion(-1, -1, 3, 4, -1, 4)};
    Released slanted{slantedCutter()};
    // A single full-turn arc closes the loop by itself. The cylinder runs from z = -1 to 2 and so
    // passes right through the plate.
    auto *circle = new vmk::CPolygon;
    circle->AddLoop()->AddCurve(new vmk::CArc2d({7, 7}, 1, 0, 2 * M_PI));
    Released round{vmk::GBodyBuilder(true).ExtrudeBody(
        vmk::CCoordSystem({0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), circle, {0, 0, 1}, 3)};
    circle->Free();
    // A round side has no finite set of planes, so this cutter cannot take the convex path.
    ASSERT_FALSE(convexPlanes(*round.body));
    const vmk::CBooleanOperate booleans(true);
    CutBody body(*plate.body);
    // The round cutter comes first, so the notch has to be cut from a body that already has a
    // round hole.
    const std::vector<const vmk::CBody *> cutters{round.body, notch.body};
    for (const vmk::CBody *cutter : cutters) {
        // The calling pattern for CutBody: try the prism first and fall back on subtract when it
        // answers NotHandled. For the round cutter the planes argument is an empty optional.
        if (body.cutPrism(*cutter, convexPlanes(*cutter)) == PrismBody::CutResult::NotHandled)
            body.subtract(booleans, *cutter, convexPlanes(*cutter));
    }
    BodyList out;
    body.takeInto(out);
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(totalVolume(out), libraryVolume(*plate.body, cutters), 1e-6);
}

// A wall along y with two openings flush with both of its faces, placed as an exporter places
// them: the section points come out a few ulps apart and must still close each piece.
TEST(ConvexPieceTest, WallWithOpeningsFlushWithItsFaces)
{
    // Extrudes along the frame's own z axis, so the depth is measured square to the outline.
    auto extrude = [](const vmk::CCoordSystem &frame, const std::vector<vmk::CVec2> &outline,
                      double depth) {
        auto *polygon = new vmk::CPolygon(outline);
        vmk::CBody *body =
            vmk::GBodyBuilder(true).ExtrudeBody(frame, polygon, frame.ZAxis(), depth);
        polygon->Free();
        return body;
    };
    // The outline's second coordinate follows the world's x, so the faces lie at 8591.5 - 208.5 =
    // 8383 and 8591.5 + 208.5 = 8800.
    Released wall{extrude({{8591.5, -417, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, -208.5}, {17383, -208.5}, {17383, 208.5}, {0, 208.5}}, 3100)};
    BodyList openings;
    // Starts at x = 8383 and is 417 deep, ending at 8800, exactly on both wall faces. It also
    // begins at z = 0, flush with the wall's foot.
    openings.append(extrude({{8383, -15553, 0}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
                            {{0, 0}, {2010, 0}, {2010, 1250}, {0, 1250}}, 417));
    openings.append(extrude({{8383, -5195, 100}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
                            {{0, 0}, {2200, 0}, {2200, 750}, {0, 750}}, 417));
    const vmk::CBooleanOperate booleans(true);
    CutBody body(*wall.body);
    for (const vmk::CBody *opening : openings) {
        if (body.cutPrism(*opening, convexPlanes(*opening)) == PrismBody::CutResult::NotHandled)
            body.subtract(booleans, *opening, convexPlanes(*opening));
    }
    BodyList out;
    body.takeInto(out);
    for (const vmk::CBody *piece : out)
        EXPECT_TRUE(static_cast<const vmk::CPolyhedronBody &>(*piece).IsClosed());
    // The openings lie apart and wholly within the wall, so their volumes can simply be
    // subtracted.
    const double expected = 417.0 * 17383 * 3100 - 2010.0 * 1250 * 417 - 2200.0 * 750 * 417;
    // The tolerance is relative: expected is about 2.07e10, which allows an error of about 0.02.
    EXPECT_NEAR(totalVolume(out), expected, expected * 1e-12);
}

// Walls and plates in general positions cut by one to three boxes, some through, some flush,
// some beside: whatever path each cut takes, the volume is the operator's and every piece is
// closed.
TEST(ConvexPieceTest, RandomCutsAgreeWithTheOperator)
{
    // A fixed seed makes a failing trial repeatable in the same build. The standard does not fix
    // how the distribution maps the engine's numbers, so another library may draw other boxes.
    std::mt19937 random(20261213);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    // A box of the given size, turned about z by the angle, at the origin given.
    auto box = [](const vmk::CVec3 &origin, double angle, double sx, double sy, double sz) {
        // The two axes stay at unit length and at right angles for any angle, so the box keeps the
        // size it was given.
        const vmk::CVec3 x(std::cos(angle), std::sin(angle), 0);
        const vmk::CVec3 y(-std::sin(angle), std::cos(angle), 0);
        auto *polygon = new vmk::CPolygon({{0, 0}, {sx, 0}, {sx, sy}, {0, sy}});
        vmk::CBody *body =
            vmk::GBodyBuilder(true).ExtrudeBody({origin, x, y, {0, 0, 1}}, polygon, {0, 0, 1}, sz);
        polygon->Free();
        return body;
    };
    const vmk::CBooleanOperate booleans(true);
    int compared = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        const double angle = uniform(0, 3.14159);
        Released wall{box({uniform(-100, 100), uniform(-100, 100), 0}, angle, 4000, 300, 3000)};
        BodyList cutters;
        // Cycles through one, two and three cutters.
        const int count = 1 + trial % 3;
        for (int i = 0; i < count; ++i) {
            // Openings along the wall, some exactly as thick as the wall.
            const bool flush = trial % 2 == 0;
            // The range reaches past both ends of the 4000 long wall: a box 300 wide at -500 ends
            // at -200 and misses it altogether.
            const double along = uniform(-500, 3500);
            const vmk::CVec3 x(std::cos(angle), std::sin(angle), 0);
            const vmk::CVec3 y(-std::sin(angle), std::cos(angle), 0);
            // A flush box starts on the wall's face and is 300 thick like the wall. The others
            // start 50 before it and are 400 thick, so they stand out by 50 on each side.
            const vmk::CVec3 origin =
                static_cast<const vmk::CExtrudedBody &>(*wall.body).GetCoordSystem().Origin() +
                x * along + y * (flush ? 0.0 : -50.0);
            // The third box is turned a further 0.3 radians, so its sides are not parallel to the
            // wall's, even in a flush trial.
            cutters.append(box({origin.x, origin.y, uniform(-200, 2500)},
                               angle + (i == 2 ? 0.3 : 0.0), uniform(300, 1500), flush ? 300 : 400,
                               uniform(500, 2500)));
        }
        std::vector<const vmk::CBody *> list(cutters.begin(), cutters.end());
        const double expected = libraryVolume(*wall.body, list);
        // The operator gave no body, so there is nothing to compare with; the count after the loop
        // limits how often this may happen.
        if (expected < 0)
            continue;
        CutBody body(*wall.body);
        for (const vmk::CBody *cutter : cutters) {
            const auto planes = convexPlanes(*cutter);
            if (body.cutPrism(*cutter, planes) == PrismBody::CutResult::NotHandled)
                body.subtract(booleans, *cutter, planes);
        }
        BodyList out;
        body.takeInto(out);
        for (const vmk::CBody *piece : out) {
            // Pieces of another body type may come out too, and the cast below is valid for
            // polyhedra alone.
            if (piece->Type() == vmk::kPolyhedronBodyType) {
                EXPECT_TRUE(static_cast<const vmk::CPolyhedronBody &>(*piece).IsWatertight());
            }
        }
        // One millionth of the uncut wall's volume of 3.6e9, that is 3600.
        EXPECT_NEAR(totalVolume(out), expected, 1e-6 * 4000 * 300 * 3000);
        ++compared;
    }
    // Guards against a test that passes by skipping: at least 31 of the 40 trials must have been
    // compared.
    EXPECT_GT(compared, 30);
}
