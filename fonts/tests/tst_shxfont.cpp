/*
 * Checks how GShxFont reads the three kinds of SHX file: shape files, big fonts and Unicode fonts.
 * The fixture builders make a well-formed file in memory, and a test may then overwrite header,
 * index or block bytes at fixed positions before loading it. Loading settles the kind, the
 * description values and the index, and GetShape then looks up a code and gives its decoded
 * strokes and advance. Damage to the index or to a block should cost only the shapes it touches,
 * while a bad header refuses the whole file.
 */
#include "TestFonts.h"

#include <GShxFont.h>

#include <gtest/gtest.h>

using namespace vmk;
using namespace vmk::testing;

namespace {

// The path is only a label, as the bytes come from memory. A refused load is reported, but the
// test goes on with the font.
std::unique_ptr<GShxFont> loadedShx(const Bytes &bytes)
{
    auto font = std::make_unique<GShxFont>(L"memory.shx");
    EXPECT_TRUE(font->LoadFromMemory(bytes));
    return font;
}

} // namespace

TEST(ShxFont, KindDecidesStyleAndScaling)
{
    const ShxShapeSpec description{0, "d", {1, 2, 3, 4}};
    struct Case
    {
        Bytes bytes;
        GShxFont::ShxKind kind;
        const wchar_t *style;
        double scaling;
    };
    // All three files carry the same description, so the differences come from the kind alone. The
    // scalings are 1/18, 1/6 and 1/21 rounded to float and widened to double; the exact double
    // quotients would fail the comparison.
    const Case cases[] = {
        {shxShapeFile({description}), GShxFont::Shapes, L"", 0.0555555559694767},
        {shxBigFont({description}), GShxFont::BigFont, L"Big", 0.1666666716337204},
        {shxUniFont(description, {}), GShxFont::UniFont, L"", 0.0476190485060215},
    };
    for (const Case &c : cases) {
        auto font = loadedShx(c.bytes);
        EXPECT_EQ(font->Kind(), c.kind);
        EXPECT_EQ(font->StyleName(), c.style);
        EXPECT_DOUBLE_EQ(font->Scaling(), c.scaling);
        EXPECT_TRUE(font->IsLoaded());
    }
}

TEST(ShxFont, RefusesShortFilesAndUnknownHeaders)
{
    GShxFont shortFile(L"memory.shx");
    EXPECT_FALSE(shortFile.LoadFromMemory(Bytes(31, 'A')));
    Bytes other = shxShapeFile({{1, "x", {0x10, 0}}});
    // One changed header byte is enough to make the kind unknown.
    other[0] = 'B';
    GShxFont unknown(L"memory.shx");
    EXPECT_FALSE(unknown.LoadFromMemory(other));
    GShxFont missing(L"/nonexistent/font.shx");
    EXPECT_FALSE(missing.Load());
}

TEST(ShxFont, FirstEntryOfACodeWins)
{
    // A stroke byte holds the length in its high half and the direction in its low half. 0x10
    // moves 1 to the right and 0x20 moves 2, so an advance of 1 proves the first entry was kept.
    auto font = loadedShx(shxShapeFile({{7, "first", {0x10, 0}}, {7, "second", {0x20, 0}}}));
    const ShxShape *shape = font->GetShape(7);
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->advance, 1.0f);
    EXPECT_EQ(font->GetShape(8), nullptr);
}

TEST(ShxFont, ShapeFileDescriptionGivesAboveBelowModes)
{
    // Code 0 holds the description, not a character. Shape 65 has no closing zero byte and must
    // still be found.
    auto font = loadedShx(shxShapeFile({{0, "desc", {8, 2, 1}}, {65, "A", {0x10}}}));
    EXPECT_EQ(font->Above(), 8);
    EXPECT_EQ(font->Below(), 2);
    EXPECT_EQ(font->Modes(), 1);
    EXPECT_NE(font->GetShape(65), nullptr);
}

TEST(ShxFont, BigFontDescriptionFormsAndZeroOffsets)
{
    auto normal = loadedShx(shxBigFont({{0, "d", {9, 3, 1, 0}}}, 2));
    EXPECT_EQ(normal->Above(), 9);
    EXPECT_EQ(normal->Below(), 3);
    EXPECT_EQ(normal->Modes(), 1);
    // In the five-byte form the first byte is the height and the fourth the width, so above and
    // below stay 0.
    auto extended = loadedShx(shxBigFont({{0, "d", {12, 0, 2, 14, 0}}}));
    EXPECT_EQ(extended->Height(), 12);
    EXPECT_EQ(extended->Modes(), 2);
    EXPECT_EQ(extended->Width(), 14);
    EXPECT_EQ(extended->Above(), 0);
    EXPECT_EQ(extended->Below(), 0);

    // An entry with offset 0 is ignored whatever its code.
    Bytes bytes = shxBigFont({{0xB0A1, "x", {0x10, 0}}});
    // Index entries start at byte 31 and hold a two-byte code, a two-byte length and a four-byte
    // offset, which therefore begins 4 bytes in.
    const std::size_t offsetAt = 31 + 4;
    bytes[offsetAt] = bytes[offsetAt + 1] = bytes[offsetAt + 2] = bytes[offsetAt + 3] = 0;
    EXPECT_EQ(loadedShx(bytes)->GetShape(0xB0A1), nullptr);
}

TEST(ShxFont, BigFontIndexIsReadForItsStatedCountOnly)
{
    // Shape bytes right after the index look like further entries (code 0x0201, offset 31).
    Bytes bytes = shxBigFont({{0x8141, "s", {0x01, 0x02, 0x08, 0x00, 0x1F, 0, 0, 0, 0}}});
    // Read as an entry, 01 02 08 00 1F 00 00 00 means code 0x0201, length 8, offset 31, so reading
    // past the stated count would invent a shape.
    auto font = loadedShx(bytes);
    EXPECT_NE(font->GetShape(0x8141), nullptr);
    EXPECT_EQ(font->GetShape(0x0201), nullptr);
    // A count of 0 gives no shapes.
    bytes[27] = bytes[28] = 0;
    EXPECT_EQ(loadedShx(bytes)->GetShape(0x8141), nullptr);
}

TEST(ShxFont, UniFontReadsCountLessOneShapes)
{
    Bytes bytes =
        shxUniFont({0, "uni", {6, 2, 0}},
                   {{0x41, "A", {0x10, 0}}, {0x42, "B", {0x10, 0}}, {0x43, "C", {0x10, 0}}});
    // The count includes the description: 3 leaves two shapes, so 0x43 is in the file but never
    // reached.
    bytes[25] = 3;
    auto font = loadedShx(bytes);
    EXPECT_EQ(font->Above(), 6);
    EXPECT_NE(font->GetShape(0x41), nullptr);
    EXPECT_NE(font->GetShape(0x42), nullptr);
    EXPECT_EQ(font->GetShape(0x43), nullptr);
    // A count of 0 (no description either) gives no shapes instead of 65535 reads.
    bytes[25] = 0;
    EXPECT_EQ(loadedShx(bytes)->GetShape(0x41), nullptr);
}

TEST(ShxFont, NamesAndLengthsAreBoundedByBlockAndFile)
{
    // A name without its zero byte inside the block: the shape has no bytes.
    Bytes bytes = shxShapeFile({{1, "name", {}}, {2, "ok", {0x10, 0}}});
    // The header with its count takes 30 bytes and each of the two index entries 4, so the first
    // block starts at 38. The zero after the four letters of its name is at 42.
    const std::size_t firstBlock = 30 + 2 * 4;
    bytes[firstBlock + 4] = 'x';
    auto font = loadedShx(bytes);
    EXPECT_TRUE(font->GetShape(1)->segments.empty());
    ASSERT_EQ(font->GetShape(2)->segments.size(), 0u + 1);

    // Blocks past the end of a cut file read only what is there.
    Bytes cut = shxBigFont({{0x8141, "s", {0x10, 0x10, 0x10, 0}}});
    // The cut takes the last 0x10 and the closing zero, leaving two strokes.
    cut.resize(cut.size() - 2);
    auto truncated = loadedShx(cut);
    ASSERT_NE(truncated->GetShape(0x8141), nullptr);
    EXPECT_EQ(truncated->GetShape(0x8141)->segments.size(), 2u);

    // A stated count far beyond the file: the index stops where the file does, and a shape
    // whose block lies past the end draws nothing.
    Bytes huge = shxShapeFile({{1, "a", {0x10}}});
    // The count becomes 65535, which puts the first block at 30 + 65535 * 4 = 262170, far past the
    // end of this small file.
    huge[28] = huge[29] = 0xFF;
    const auto cutIndex = loadedShx(huge);
    ASSERT_NE(cutIndex->GetShape(1), nullptr);
    EXPECT_TRUE(cutIndex->GetShape(1)->segments.empty());
    EXPECT_EQ(cutIndex->GetShape(1)->advance, 0.0f);
}

TEST(ShxFont, AShapeIsDecodedOnce)
{
    auto font = loadedShx(shxShapeFile({{3, "s", {1, 0x14, 0x40, 0}}}));
    const ShxShape *first = font->GetShape(3);
    ASSERT_NE(first, nullptr);
    // This must be a copy: first and second point to the same shape, so comparing through them
    // would miss strokes added by a second decoding.
    const std::vector<ShxSegment> segments = first->segments;
    const ShxShape *second = font->GetShape(3);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->decoded);
    EXPECT_EQ(second->segments.size(), segments.size());
    // 0x14 goes up by 1 and adds nothing to the advance; 0x40 goes right by 4.
    EXPECT_FLOAT_EQ(second->advance, 4.0f);
}
