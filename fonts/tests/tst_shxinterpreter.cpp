/*
 * Feeds hand-written shape bytes to GShxFont and compares the decoded segments and advance with
 * figures worked out beforehand. Most tests go through run, which wraps the bytes as shape 1 of a
 * font in memory, and expectSegments, which checks the result. A vector byte holds its length in
 * the high half and its direction in the low half: 0x40 is 4 to the right, 0x14 is 1 up.
 */
#include "TestFonts.h"

#include <GShxFont.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace vmk;
using namespace vmk::testing;

namespace {

constexpr double kDegree = M_PI / 180.0;

// Fields stand in the order the tables below fill them. The bulge is the tangent of a quarter of
// the arc's angle: 0 is a straight line, 1 an anticlockwise half circle, -1 a clockwise one.
struct Expected
{
    float x0, y0, x1, y1, bulge;
};

void expectSegments(const std::vector<ShxSegment> &actual, const std::vector<Expected> &expected,
                    const std::string &what)
{
    // ASSERT leaves this helper, not the calling test, and keeps the loop from reading past the
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x0, expected[i].x0, 1e-5) << what << " #" << i;
        EXPECT_NEAR(actual[i].y0, expected[i].y0, 1e-5) << what << " #" << i;
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-5) << what << " #" << i;
        EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-5) << what << " #" << i;
        EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 1e-5) << what << " #" << i;
    }
}

// Interprets the bytes as shape 1 of a shape font that also holds the other shapes.
std::vector<ShxSegment> run(const Bytes &bytes, std::vector<ShxShapeSpec> others = {},
                            float *advance = nullptr)
{
    others.insert(others.begin(), {1, "under-test", bytes});
    GShxFont font(L"memory.shx");
    // EXPECT rather than ASSERT, since a gtest ASSERT can't stand in a function that returns a
    // value.
    EXPECT_TRUE(font.LoadFromMemory(shxShapeFile(others)));
    const ShxShape *shape = font.GetShape(1);
    if (advance)
        *advance = shape->advance;
    return shape->segments;
}

} // namespace

TEST(ShxInterpreter, ByteExamplesGiveTheirSegments)
{
    const float t225 = float(std::tan(22.5 * kDegree));
    const float r2 = float(std::sqrt(2.0));
    const double a0 = 23 * kDegree, a1 = 45 * kDegree;
    struct Case
    {
        const char *what;
        Bytes bytes;
        std::vector<Expected> segments;
    };
    // Arc bytes count octants of 45 degrees: 0x12 starts at octant 1 and spans 2, from 45 to 135
    // degrees, so the pen moves by -r2 and the bulge is tan(90 / 4). A count of 0 is the whole
    // circle, split in halves because a segment with equal ends has no chord to bend. In the
    // fractional arc 128 / 256 of an octant is 22.5 degrees, expected as 23.
    const std::vector<Case> cases = {
        {"vectors", {1, 0x14, 0x40, 0}, {{0, 0, 0, 1, 0}, {0, 1, 4, 1, 0}}},
        {"pen up", {2, 0x14, 1, 0x10}, {{0, 1, 1, 1, 0}}},
        {"divide scale", {3, 2, 0x10}, {{0, 0, 0.5f, 0, 0}}},
        {"divide by zero", {3, 0, 0x10}, {{0, 0, 1, 0, 0}}},
        {"multiply scale", {4, 3, 0x10}, {{0, 0, 3, 0, 0}}},
        {"skip next", {14, 8, 5, 5, 0x10}, {{0, 0, 1, 0, 0}}},
        {"displacement", {8, 3, (std::uint8_t)-2}, {{0, 0, 3, -2, 0}}},
        {"displacements",
         {9, 1, 1, 2, 0, 0, 0, 0x10},
         {{0, 0, 1, 1, 0}, {1, 1, 3, 1, 0}, {3, 1, 4, 1, 0}}},
        {"octant arc", {10, 1, 0x12}, {{0, 0, -r2, 0, t225}}},
        {"full circle clockwise", {10, 1, 0}, {{0, 0, -2, 0, -1}, {-2, 0, 0, 0, -1}}},
        {"fractional arc",
         {11, 128, 0, 0, 1, 0x01},
         {{0, 0, float(std::cos(a1) - std::cos(a0)), float(std::sin(a1) - std::sin(a0)),
           float(std::tan((a1 - a0) / 4))}}},
        {"bulge half circle", {12, 4, 0, 127}, {{0, 0, 4, 0, 1}}},
        {"bulge other half", {12, 4, 0, (std::uint8_t)-127}, {{0, 0, 4, 0, -1}}},
        {"bulges", {13, 2, 0, 127, 0, 2, 0, 0, 0}, {{0, 0, 2, 0, 1}, {2, 0, 2, 2, 0}}},
        {"missing reference", {7, 99, 0x10}, {{0, 0, 1, 0, 0}}},
        {"missing extended reference", {7, 0, 99, 0, 0, 0, 1, 1, 0x10}, {{0, 0, 1, 0, 0}}},
        {"pops beyond pushes", {5, 0x10, 6, 6, 0x10}, {{0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}}},
        {"reference", {7, 2, 0x14}, {{0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}}},
        {"placed reference", {7, 0, 2, 0, 5, 0, 2, 3}, {{5, 0, 7, 0, 0}}},
    };
    // Shape 2 is present in each case so that references have a target; the placed one stretches
    // its unit line to width 2 from x 5, hence 5 to 7.
    for (const Case &c : cases)
        expectSegments(run(c.bytes, {{2, "two", {0x10}}}), c.segments, c.what);
}

TEST(ShxInterpreter, FullCircleLeavesThePenAndOctantArcMovesIt)
{
    float advance = -1;
    run({10, 1, 0}, {}, &advance);
    EXPECT_FLOAT_EQ(advance, 0.0f);
    // The pen ends at (4, 1), and the advance is its x alone.
    run({1, 0x14, 0x40, 0}, {}, &advance);
    EXPECT_FLOAT_EQ(advance, 4.0f);
}

TEST(ShxInterpreter, EachShapeStartsWithAnEmptyStack)
{
    GShxFont font(L"memory.shx");
    ASSERT_TRUE(
        font.LoadFromMemory(shxShapeFile({{1, "pusher", {0x10, 5, 0}}, {2, "popper", {6, 0x10}}})));
    // Shape 1 pushes at (1, 0) and doesn't pop. Asked for first, it would make shape 2 start at x
    // 1 if the stack were shared.
    font.GetShape(1);
    expectSegments(font.GetShape(2)->segments, {{0, 0, 1, 0, 0}}, "pop after another shape");
}

TEST(ShxInterpreter, ReferencesToShapesBeingDrawnDrawNothing)
{
    expectSegments(run({0x10, 7, 1, 0x10}), {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}}, "self");
    expectSegments(run({0x10, 7, 2}, {{2, "back", {0x10, 7, 1}}}),
                   {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}}, "through another");
    // Doubling references many levels deep stay bounded.
    std::vector<ShxShapeSpec> chain;
    // Shapes 2 to 39 each refer to the next one twice and then draw a line, which in full would be
    // 2^38 - 1 lines.
    for (std::uint8_t code = 2; code < 40; ++code)
        chain.push_back({code, "c", {7, std::uint8_t(code + 1), 7, std::uint8_t(code + 1), 0x10}});
    EXPECT_LE(run({7, 2}, chain).size(), std::size_t(1) << 16);
}

// The font draws a shape into a given list as a reference to it is drawn: appended from the
// origin, its own references followed, one that loops drawn nothing; the shape stays as decoded.
TEST(ShxInterpreter, FontDrawsASubShapeIntoAList)
{
    GShxFont font(L"memory.shx");
    ASSERT_TRUE(font.LoadFromMemory(
        shxShapeFile({{2, "up-then-right", {0x14, 7, 3, 7, 2, 0}}, {3, "right", {0x10, 0}}})));
    const ShxShape *shape = font.GetShape(2);
    ASSERT_NE(shape, nullptr);
    std::vector<ShxSegment> out{{9, 9, 8, 8, 0}};
    // The shape's reference to itself adds nothing, so each call appends two segments, starting at
    // (0, 0) again and not where the last call ended.
    font.DrawSubShape(*shape, out);
    font.DrawSubShape(*shape, out);
    expectSegments(
        out, {{9, 9, 8, 8, 0}, {0, 0, 0, 1, 0}, {0, 1, 1, 1, 0}, {0, 0, 0, 1, 0}, {0, 1, 1, 1, 0}},
        "drawn twice after a segment already there");
    expectSegments(shape->segments, {{0, 0, 0, 1, 0}, {0, 1, 1, 1, 0}}, "the shape's own");
    EXPECT_FLOAT_EQ(shape->advance, 1.0f);
}

TEST(ShxInterpreter, TruncatedParametersEndTheRunAndNonFiniteSegmentsAreDropped)
{
    expectSegments(run({0x10, 8, 5}), {{0, 0, 1, 0, 0}}, "truncated displacement");
    expectSegments(run({0x10, 11, 1, 2}), {{0, 0, 1, 0, 0}}, "truncated arc");
    Bytes overflow;
    // 255 to the 20th is about 10^48, beyond the float limit of about 3.4 x 10^38, so the line's
    // end isn't finite and the advance has to come out as 0.
    for (int i = 0; i < 20; ++i)
        overflow.insert(overflow.end(), {4, 255});
    overflow.push_back(0x10);
    float advance = -1;
    EXPECT_TRUE(run(overflow, {}, &advance).empty());
    EXPECT_EQ(advance, 0.0f);
}
