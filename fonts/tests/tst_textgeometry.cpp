/*
 * Checks the 2D lines and polygons that Glyphel generates for TrueType and shape fonts, and where
 * each letter lands. Letters are told apart by their index range in Geometries, and boxOf gives
 * the box of such a range. Sizes such as 6, 18 and 21 are chosen so that one shape unit comes out
 * as 1, which lets the expected positions be read straight from the shape bytes. The remaining
 * tests cover missing content or font, and what a copied text takes along.
 */
#include "TestFonts.h"

#include <GFreeTypeFont.h>
#include <GShxFont.h>
#include <GXFont.h>
#include <Glyphel.h>

#include <curves/CLine2d.h>
#include <curves/CPolygon.h>
#include <objects/GeometryType.h>

#include <gtest/gtest.h>

using namespace vmk;
using namespace vmk::testing;

namespace {

Glyphel textAtOrigin(GFontBase &font, const wchar_t *content, double size = 1.0)
{
    return Glyphel(font, {}, {1, 0, 0}, {0, 0, 1}, size, content, int(std::wcslen(content)));
}

// Joins the boxes of the entries from up to but not including to. Whatever isn't a polygon is cast
// to a line without a check, so the list may hold no third kind of geometry.
CBox2 boxOf(const std::vector<CGeometry *> &list, std::size_t from, std::size_t to)
{
    CBox2 box;
    for (std::size_t i = from; i < to; ++i)
        box.Extend(list[i]->Type() == kPolygonType ? static_cast<CPolygon *>(list[i])->Box()
                                                   : static_cast<CLine2d *>(list[i])->Box());
    return box;
}

} // namespace

TEST(TextGeometry, MissingContentOrFont)
{
    GXFont font(L"any.qvf");
    // A count of 0 drops the content even though the pointer is valid.
    Glyphel empty(font, {}, {1, 0, 0}, {0, 0, 1}, 1.0, L"abc", 0);
    EXPECT_EQ(empty.Content(), nullptr);
    EXPECT_EQ(empty.GenerateTextCeometries(), Glyphel::NoContent);
    Glyphel noFont;
    noFont.SetContent(L"abc", 3);
    EXPECT_EQ(noFont.StringLength(), 3);
    EXPECT_EQ(noFont.GenerateTextCeometries(), Glyphel::NoFont);
    noFont.SetContent(L"abc", 0);
    // Neither content nor font is there now, and the content is reported first.
    EXPECT_EQ(noFont.GenerateTextCeometries(), Glyphel::NoContent);
    // A count beyond the text stops at its end.
    noFont.SetContent(L"ab", 10);
    EXPECT_EQ(noFont.StringLength(), 2);
}

TEST(TextGeometry, TrueTypeLettersFollowEachOtherByTheirAdvance)
{
    GFreeTypeFont font(wide(kDejaVuSans).c_str());
    Glyphel a = textAtOrigin(font, L"A"), ab = textAtOrigin(font, L"AB"),
            b = textAtOrigin(font, L"B");
    ASSERT_EQ(a.GenerateTextCeometries(), Glyphel::Success);
    ASSERT_EQ(ab.GenerateTextCeometries(), Glyphel::Success);
    ASSERT_EQ(b.GenerateTextCeometries(), Glyphel::Success);
    const std::size_t countA = a.Geometries().size();
    // A letter gives the same number of entries alone and in a text, so those from countA on
    // belong to B.
    ASSERT_EQ(ab.Geometries().size(), countA + b.Geometries().size());
    const CBox2 bAlone = boxOf(b.Geometries(), 0, b.Geometries().size());
    const CBox2 bInText = boxOf(ab.Geometries(), countA, ab.Geometries().size());
    const double shift = bInText.min.x - bAlone.min.x;
    EXPECT_GT(shift, 800.0);
    // Both edges of B move by the same amount, so the letter is shifted and not stretched.
    EXPECT_NEAR(bInText.max.x - bAlone.max.x, shift, 1e-6);
    // The box is in scaled units and spans both letters.
    const double scale = font.Scaling();
    // Geometries stay in font units while BoundingBox2d is already scaled, hence the factor on one
    // side.
    EXPECT_NEAR(ab.BoundingBox2d().max.x, bInText.max.x * scale, 1e-9);
    EXPECT_NEAR(ab.BoundingBox2d().min.x, a.BoundingBox2d().min.x, 1e-9);
    // Generating again merges the same geometry into the box.
    const CBox2 before = ab.BoundingBox2d();
    ASSERT_EQ(ab.GenerateTextCeometries(), Glyphel::Success);
    EXPECT_EQ(ab.BoundingBox2d(), before);
}

TEST(TextGeometry, ShapeFontTextsSplitByTheirKind)
{
    // A big font by GBK bytes (a lead byte joins the next), a unicode font by UTF-16 units.
    GShxFont big(L"memory.shx");
    // U+67F1 is the two bytes D6 F9 in GBK, joined to the shape code 0xD6F9, while K stays a
    // single byte. Their lines are 1 and 2 long, so K runs from x 1 to x 3.
    ASSERT_TRUE(
        big.LoadFromMemory(shxBigFont({{0xD6F9, "zhu", {0x10, 0}}, {'K', "K", {0x20, 0}}})));
    Glyphel bigText = textAtOrigin(big, L"\u67f1K", 6.0);
    ASSERT_EQ(bigText.GenerateTextCeometries(), Glyphel::Success);
    ASSERT_EQ(bigText.Geometries().size(), 2u);
    const CBox2 second = boxOf(bigText.Geometries(), 1, 2);
    // Scaling 1/6 of size 6: the first shape advances by 1.
    EXPECT_NEAR(second.min.x, 1.0, 1e-6);
    EXPECT_NEAR(second.max.x, 3.0, 1e-6);

    GShxFont uni(L"memory.shx");
    ASSERT_TRUE(uni.LoadFromMemory(shxUniFont({0, "u", {}}, {{0x67F1, "zhu", {0x10, 0}}})));
    Glyphel uniText = textAtOrigin(uni, L"\u67f1\u67f1", 21.0);
    ASSERT_EQ(uniText.GenerateTextCeometries(), Glyphel::Success);
    // One shape per UTF-16 unit: the same character twice gives two lines, the second starting at
    // the first one's advance of 1.
    ASSERT_EQ(uniText.Geometries().size(), 2u);
    EXPECT_NEAR(boxOf(uniText.Geometries(), 1, 2).min.x, 1.0, 1e-6);
}

TEST(TextGeometry, NegativeBulgeRunsFromEndToStartAlongAHalfCircle)
{
    GShxFont font(L"memory.shx");
    // The bytes give a move of (4, 0) with a bulge of -127 / 127 = -1, a clockwise half circle of
    // radius 2.
    ASSERT_TRUE(font.LoadFromMemory(shxShapeFile({{'a', "a", {12, 4, 0, (std::uint8_t)-127}}})));
    Glyphel text = textAtOrigin(font, L"a", 18.0);
    ASSERT_EQ(text.GenerateTextCeometries(), Glyphel::Success);
    const std::vector<CGeometry *> &lines = text.Geometries();
    ASSERT_GT(lines.size(), 4u);
    // The chords are listed from the arc's end back to its start, so the first begins at x 4 and
    // the last stops at x 0.
    EXPECT_NEAR(static_cast<CLine2d *>(lines.front())->StartPoint().x, 4.0, 1e-6);
    EXPECT_NEAR(static_cast<CLine2d *>(lines.back())->EndPoint().x, 0.0, 1e-6);
    // Clockwise from (0,0) to (4,0) bulges above: the half circle has its top at y = 2.
    EXPECT_NEAR(text.BoundingBox2d().max.y, 2.0, 1e-3);
    EXPECT_NEAR(text.BoundingBox2d().min.y, 0.0, 1e-6);
}

// An arc's discretisation number is a hundredth of its segment measured in the shape's own
// units, whatever the text's size: a text drawn larger gets more chords per arc.
TEST(TextGeometry, ShapeArcChordsFollowTheShapesOwnSize)
{
    GShxFont font(L"memory.shx");
    // A half circle over a chord of 100 units, long enough for the number of chords to differ
    // between the sizes.
    ASSERT_TRUE(font.LoadFromMemory(shxShapeFile({{'a', "a", {12, 100, 0, 127}}})));
    std::size_t counts[3] = {};
    for (const int i : {0, 1, 2}) {
        // The factor is 1, 4 and 16, so the sizes are 18, 72 and 288.
        Glyphel text = textAtOrigin(font, L"a", 18.0 * (1 << (2 * i)));
        ASSERT_EQ(text.GenerateTextCeometries(), Glyphel::Success);
        counts[i] = text.Geometries().size();
    }
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
}

TEST(TextGeometry, ShapeFontSpacesByItsOwnLastAdvance)
{
    // Inside this test the name hides the helper wide() that turns paths into wide strings.
    const Bytes wide = shxShapeFile({{'W', "W", {0x90, 0}}});
    const Bytes narrow = shxShapeFile({{'n', "n", {0x10, 0}}});
    GShxFont first(L"a.shx"), second(L"b.shx");
    ASSERT_TRUE(first.LoadFromMemory(wide));
    ASSERT_TRUE(second.LoadFromMemory(narrow));
    Glyphel drawsWide = textAtOrigin(first, L"W", 18.0);
    // Drawing a letter 9 wide first would show up as a leading space of 9 in the second text if
    // the last advance were shared between fonts.
    drawsWide.GenerateTextCeometries();
    // The other font has drawn nothing yet: its space advances 0, then by its own letter.
    Glyphel spaced = textAtOrigin(second, L" n n", 18.0);
    ASSERT_EQ(spaced.GenerateTextCeometries(), Glyphel::Success);
    ASSERT_EQ(spaced.Geometries().size(), 2u);
    EXPECT_NEAR(boxOf(spaced.Geometries(), 0, 1).min.x, 0.0, 1e-6);
    // The letter n takes 1 and the space after it repeats that advance, so the second n starts at
    // 2.
    EXPECT_NEAR(boxOf(spaced.Geometries(), 1, 2).min.x, 2.0, 1e-6);
}

TEST(TextGeometry, CopiesTakeSettingsAndBoxButNotTheGeometry)
{
    GXFont font(L"any.qvf");
    Glyphel source = textAtOrigin(font, L"KZ", 3.0);
    source.MergeBox2d(CBox2({0, 0}, {2, 1}));
    // The list holds raw pointers, so copying it would leave two texts pointing at the same line.
    source.Geometries().push_back(new CLine2d({0, 0}, {1, 1}));
    Glyphel copy(source);
    EXPECT_EQ(std::wstring(copy.Content()), L"KZ");
    EXPECT_EQ(copy.Font(), &font);
    EXPECT_EQ(copy.CharSize(), 3.0);
    EXPECT_EQ(copy.BoundingBox2d(), source.BoundingBox2d());
    EXPECT_TRUE(copy.Geometries().empty());
    // Assignment has its own code path, so it is checked apart from the copy constructor.
    copy = source;
    EXPECT_TRUE(copy.Geometries().empty());
    EXPECT_EQ(source.Geometries().size(), 1u);
}
