/*
 * Checks the points, meshes and glyph images that Glyphel makes from a text. The FreeType tests
 * compare triangle lists and indexed meshes with figures got another way: the exact outline area,
 * the width of the letter A, or the same text with a scaled frame. A vector font gives pairs of
 * line ends instead and no mesh. The engine's glyph cache is shared by the whole process, and two
 * tests read back from it what a tessellation has just stored.
 */
#include "TestFonts.h"

#include <GFreeTypeFont.h>
#include <GFreeTypeFontEngine.h>
#include <GXFont.h>
#include <Glyphel.h>

#include <curves/CCoedgeList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace vmk;
using namespace vmk::testing;

namespace {

// The tests rely on these fixed values: the origin (10, 20, 30) shows up as x 10 or z 30 in the
// expected points, and the size 2 as a factor in areas and steps.
Glyphel placedText(GFontBase &font, const wchar_t *content, const CVec3 &direction = {1, 0, 0},
                   const CVec3 &normal = {0, 0, 1})
{
    return Glyphel(font, {10, 20, 30}, direction, normal, 2.0, content, int(std::wcslen(content)));
}

// Signed: positive when a, b, c run anticlockwise seen from +z, so triangles of mixed winding
// would cancel out in a sum. It holds for text in a plane of constant z, as just the z of the
// cross product is used.
double triangleArea(const CVec3f &a, const CVec3f &b, const CVec3f &c)
{
    const CVec3 u = CVec3(b) - CVec3(a), v = CVec3(c) - CVec3(a);
    return u.Cross(v).z / 2.0;
}

// Outer area less the hole of the letter O, exact, in scaled units.
double exactAreaOfO(GFreeTypeFont &font, double charSize)
{
    wchar_t o = L'O';
    Glyphel text(font, {}, {1, 0, 0}, {0, 0, 1}, charSize, &o, 1);
    std::vector<CCoedgeList *> loops;
    CVec2 pen;
    GFreeTypeFontEngine::Engine().ParseCharOutlines(text, o, pen, loops);
    double area = 0;
    for (CCoedgeList *loop : loops) {
        // The hole runs clockwise and has a negative area, so a plain sum already takes it off.
        area += loop->Area();
        // The loops belong to the caller of ParseCharOutlines and have to be freed here.
        loop->Free();
    }
    const double scale = font.Scaling() * charSize;
    // The outline is in font units, and an area grows with the square of the scale.
    return area * scale * scale;
}

} // namespace

TEST(Tessellation, TrianglesOfOKeepItsAreaInBothForms)
{
    for (const std::string &path : {kDejaVuSans, kMicroHei}) {
        GFreeTypeFont font(wide(path).c_str());
        const double exact = exactAreaOfO(font, 2.0);
        // Both ratios below divide by this area.
        ASSERT_GT(exact, 0);

        Glyphel text = placedText(font, L"O");
        std::vector<CVec3f> points;
        ASSERT_EQ(text.TessellateText(points), Glyphel::Success);
        // The loop reads three points at a time, so a count that isn't a multiple of 3 would run
        // past the end.
        ASSERT_EQ(points.size() % 3, 0u);
        double area = 0;
        for (std::size_t i = 0; i < points.size(); i += 3)
            area += triangleArea(points[i], points[i + 1], points[i + 2]);
        // Curves are cut into chords, so the area may differ from the exact one by half a percent.
        EXPECT_NEAR(area / exact, 1.0, 0.005) << path;

        std::vector<CVec3f> vertices;
        std::vector<unsigned> indices;
        int kind = 0;
        ASSERT_EQ(text.TessellateText(vertices, indices, kind), Glyphel::Success);
        EXPECT_EQ(kind, 5);
        double meshArea = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3)
            meshArea += triangleArea(vertices[indices[i]], vertices[indices[i + 1]],
                                     vertices[indices[i + 2]]);
        EXPECT_NEAR(meshArea / exact, 1.0, 0.005) << path;
    }
}

TEST(Tessellation, FrameIsNormalisedAndAZeroDirectionCollapses)
{
    GFreeTypeFont font(wide(kDejaVuSans).c_str());
    Glyphel unit = placedText(font, L"L", {0, 1, 0}, {1, 0, 0});
    Glyphel scaled = placedText(font, L"L", {0, 5, 0}, {3, 0, 0});
    std::vector<CVec3f> a, b;
    unit.TessellateText(a);
    scaled.TessellateText(b);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality: the lengths 5 and 3 of the second frame's vectors must leave no trace,
        // not even in rounding.
        EXPECT_EQ(a[i], b[i]);
        // Written along y in the plane x = 10: across is n x d = z.
        EXPECT_FLOAT_EQ(a[i].x, 10.0f);
    }
    // With no direction the across vector n x d is zero too, so both axes vanish and each point
    // lands on the text's origin instead of becoming NaN.
    Glyphel zero = placedText(font, L"L", {0, 0, 0});
    std::vector<CVec3f> collapsed;
    zero.TessellateText(collapsed);
    ASSERT_FALSE(collapsed.empty());
    for (const CVec3f &p : collapsed)
        EXPECT_EQ(p, CVec3f(10, 20, 30));
}

TEST(Tessellation, SpacesOnlyGiveNothing)
{
    GFreeTypeFont font(wide(kDejaVuSans).c_str());
    Glyphel text = placedText(font, L"   ");
    std::vector<CVec3f> points;
    EXPECT_EQ(text.TessellateText(points), Glyphel::Success);
    EXPECT_TRUE(points.empty());
    std::vector<unsigned> indices;
    int kind = 0;
    EXPECT_EQ(text.TessellateText(points, indices, kind), Glyphel::Success);
    EXPECT_EQ(kind, 5);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(indices.empty());
}

TEST(Tessellation, VectorFontTextIsALineListInTheTextPlane)
{
    // Declared before the font, so it is destroyed after it.
    ScratchFolder folder("tessellation");
    GXFont font(folder.write("sample.qvf", qvfSampleFont()).c_str());
    Glyphel text = placedText(font, L"KZ-1", {1, 1, 0}, {0, 0, 1});
    std::vector<CVec3f> points;
    ASSERT_EQ(text.TessellateText(points), Glyphel::Success);
    ASSERT_FALSE(points.empty());
    // Two points make one line.
    EXPECT_EQ(points.size() % 2, 0u);
    for (const CVec3f &p : points)
        EXPECT_FLOAT_EQ(p.z, 30.0f);
    // Other font kinds make no mesh.
    std::vector<unsigned> indices;
    int kind = 0;
    std::vector<CVec3f> vertices;
    EXPECT_EQ(text.TessellateText(vertices, indices, kind), Glyphel::Success);
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(vertices.empty());
}

TEST(Tessellation, MeshOffsetsIndicesAndSpacesNarrowLettersByTheLetterA)
{
    GFreeTypeFont font(wide(kDejaVuSans).c_str());
    Glyphel one = placedText(font, L"i"), two = placedText(font, L"ii");
    std::vector<CVec3f> v1, v2;
    std::vector<unsigned> i1, i2;
    int kind = 0;
    one.TessellateText(v1, i1, kind);
    two.TessellateText(v2, i2, kind);
    ASSERT_FALSE(v1.empty());
    ASSERT_EQ(v2.size(), 2 * v1.size());
    ASSERT_EQ(i2.size(), 2 * i1.size());
    // The second letter repeats the first one's index pattern, moved up by the vertices already in
    // the list. Without that shift both letters would draw the first one.
    for (std::size_t k = 0; k < i1.size(); ++k)
        EXPECT_EQ(i2[i1.size() + k], i1[k] + v1.size());

    std::vector<CVec2f> letterA;
    std::vector<unsigned> ignored;
    // This looks up the cache and doesn't load, so it has to follow the calls above: tessellating
    // the text stores the letter A as well, although the text holds no A.
    GFreeTypeFontEngine::Engine().GetFreeTypeCharVecs(
        font.FontName().c_str(), font.StyleName().c_str(), L'A', letterA, ignored);
    ASSERT_FALSE(letterA.empty());
    float low = 1e30f, high = -1e30f;
    for (const CVec2f &p : letterA)
        low = std::min(low, p.x), high = std::max(high, p.x);
    // The step is 0.7 x 1.1 = 0.77 of the width of A, whatever the width of i, then scaled to size
    // 2. An A 1000 units wide gives 770 units, which at a scaling of 0.00084674 is about 1.304.
    const double step = double((high - low) * 0.7f * 1.1f) * font.Scaling() * 2.0;
    EXPECT_NEAR(v2[v1.size()].x - v2[0].x, step, 1e-4);
}

TEST(Tessellation, AFontWithoutALetterASpacesByItsOwnAdvances)
{
    GFreeTypeFont font(wide(kDingbats).c_str());
    Glyphel one = placedText(font, L"\u2701"), spaced = placedText(font, L"\u2701 \u2701");
    std::vector<CVec3f> v1, v2;
    std::vector<unsigned> i1, i2;
    int kind = 0;
    ASSERT_EQ(one.TessellateText(v1, i1, kind), Glyphel::Success);
    ASSERT_EQ(spaced.TessellateText(v2, i2, kind), Glyphel::Success);
    ASSERT_FALSE(v1.empty());
    std::vector<CVec2f> letterA;
    std::vector<unsigned> ignored;
    // The letter A is cached even though the font lacks it: Success with no vertices, not
    // NotCached. Its width can't be measured then, and the finite check below shows that no such
    // width got into the positions.
    ASSERT_EQ(GFreeTypeFontEngine::Engine().GetFreeTypeCharVecs(
                  font.FontName().c_str(), font.StyleName().c_str(), L'A', letterA, ignored),
              Glyphel::Success);
    EXPECT_TRUE(letterA.empty());
    ASSERT_EQ(v2.size(), 2 * v1.size());
    for (const CVec3f &p : v2)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    float firstRight = -1e30f, secondLeft = 1e30f;
    // The space adds no vertices, so the first half of v2 is the first picture and the second half
    // the other.
    for (std::size_t k = 0; k < v1.size(); ++k) {
        firstRight = std::max(firstRight, v2[k].x);
        secondLeft = std::min(secondLeft, v2[v1.size() + k].x);
    }
    // The blank between the two pictures is the font's own space.
    EXPECT_GT(secondLeft, firstRight);
}

TEST(Tessellation, GlyphImagesFillTheLastRowsOfAPowerOfTwoTexture)
{
    GFreeTypeFont font(wide(kDejaVuSans).c_str());
    Glyphel text = placedText(font, L"A");
    int width = -1, height = -1, textureWidth = -1, textureHeight = -1;
    // The caller owns the returned array and frees it with delete[], hence the array form of
    // unique_ptr.
    std::unique_ptr<unsigned char[]> space(
        text.GenerateFreeTypeCharImage(L' ', 20, width, height, textureWidth, textureHeight));
    ASSERT_TRUE(space);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(textureWidth, 1);
    EXPECT_EQ(textureHeight, 1);
    EXPECT_EQ(space[0], 0);

    std::unique_ptr<unsigned char[]> image(
        text.GenerateFreeTypeCharImage(L'A', 20, width, height, textureWidth, textureHeight));
    ASSERT_TRUE(image);
    EXPECT_GT(width, 10);
    EXPECT_GT(height, 10);
    EXPECT_GE(textureWidth, width);
    // The smallest power of two that holds a width stays below twice that width: 13 gives 16,
    // under 26.
    EXPECT_LT(textureWidth, 2 * width);
    // Clearing the lowest set bit leaves 0 for a power of two: 16 & 15 is 0, while 24 & 23 is 16.
    EXPECT_EQ(textureHeight & (textureHeight - 1), 0);
    int covered = 0;
    for (int r = 0; r < textureHeight; ++r)
        for (int c = 0; c < textureWidth; ++c) {
            const unsigned char *texel = &image[(std::size_t(r) * textureWidth + c) * 2];
            EXPECT_EQ(texel[0], texel[1]);
            // The picture sits at the bottom left. With a height of 14 in a texture of 16 rows,
            // rows 0 and 1 are empty, and so are the columns from width on.
            if (r < textureHeight - height || c >= width) {
                EXPECT_EQ(texel[0], 0) << r << "," << c;
            }
            covered += texel[0] > 128;
        }
    EXPECT_GT(covered, 20);
    // The first bitmap row is the texture's row textureHeight - height and holds ink.
    int firstRowInk = 0;
    for (int c = 0; c < width; ++c)
        firstRowInk += image[(std::size_t(textureHeight - height) * textureWidth + c) * 2];
    EXPECT_GT(firstRowInk, 0);

    // A size out of range gives null and leaves width as it was.
    for (int size : {0, -5, 1025}) {
        width = -1;
        EXPECT_EQ(
            text.GenerateFreeTypeCharImage(L'A', size, width, height, textureWidth, textureHeight),
            nullptr);
        EXPECT_EQ(width, -1);
    }
    GXFont vectorFont(L"any.qvf");
    Glyphel other = placedText(vectorFont, L"A");
    EXPECT_EQ(other.GenerateFreeTypeCharImage(L'A', 20, width, height, textureWidth, textureHeight),
              nullptr);
}
