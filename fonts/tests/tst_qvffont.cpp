#include "TestFonts.h"

#include <GXFont.h>
#include <Glyphel.h>

#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

using namespace vmk;
using namespace vmk::testing;

namespace {

std::unique_ptr<GXFont> loadedQvf(const Bytes &bytes)
{
    auto font = std::make_unique<GXFont>(L"memory.qvf");
    font->LoadFromMemory(bytes);
    return font;
}

void setCount(Bytes &bytes, std::int32_t count)
{
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = std::uint8_t(std::uint32_t(count) >> (8 * i));
}

} // namespace

TEST(QvfFont, SegmentsAndAdvanceInThousandths)
{
    auto font = loadedQvf(qvfFont({{'A', {-500, 0, 1000, 250, 0, 0, 10, 10}, 1000, 4}}));
    const XFontGlyph *glyph = font->GetGlyph('A');
    ASSERT_NE(glyph, nullptr);
    // 20 bytes: two segments, the last 4 bytes ignored.
    ASSERT_EQ(glyph->segments.size(), 2u);
    EXPECT_FLOAT_EQ(glyph->segments[0].x0, -0.5f);
    EXPECT_FLOAT_EQ(glyph->segments[0].y0, 0.0f);
    EXPECT_FLOAT_EQ(glyph->segments[0].x1, 1.0f);
    EXPECT_FLOAT_EQ(glyph->segments[0].y1, 0.25f);
    EXPECT_FLOAT_EQ(glyph->advance, 1.0f);
    EXPECT_EQ(font->GetGlyph('A'), glyph);
    EXPECT_EQ(font->GetGlyph('B'), nullptr);
}

TEST(QvfFont, FirstEntryOfACodeWins)
{
    auto font =
        loadedQvf(qvfFont({{'A', {0, 0, 1, 1}, 500}, {'A', {0, 0, 2, 2, 3, 3, 4, 4}, 900}}));
    EXPECT_EQ(font->GetGlyph('A')->segments.size(), 1u);
    EXPECT_FLOAT_EQ(font->GetGlyph('A')->advance, 0.5f);
}

TEST(QvfFont, CountsAndOffsetsOutsideTheFileGiveAnEmptyFont)
{
    const Bytes good = qvfFont({{'A', {0, 0, 1, 1}, 500}});
    struct Case
    {
        const char *what;
        std::function<void(Bytes &)> spoil;
    };
    const Case cases[] = {
        {"count 0", [](Bytes &b) { setCount(b, 0); }},
        {"negative count", [](Bytes &b) { setCount(b, -3); }},
        {"index offset beyond the file",
         [](Bytes &b) { b[b.size() - 8] = 0xF0, b[b.size() - 5] = 0x7F; }},
        {"shorter than a trailer", [](Bytes &b) { b.resize(7); }},
        // The index starts inside the trailer: no whole entry, an empty block to read.
        {"no room for an entry", [](Bytes &b) { b = {1, 0, 0, 0, 0xFF, 0, 0, 0}; }},
    };
    for (const Case &c : cases) {
        Bytes bytes = good;
        c.spoil(bytes);
        auto font = loadedQvf(bytes);
        EXPECT_TRUE(font->IsLoaded()) << c.what;
        EXPECT_EQ(font->GetGlyph('A'), nullptr) << c.what;
    }
    GXFont missing(L"/nonexistent/font.qvf");
    EXPECT_TRUE(missing.Load());
}

// A count beyond the file reads the entries that lie in it.
TEST(QvfFont, IndexIsReadAsFarAsTheFileHoldsIt)
{
    Bytes bytes = qvfFont({{'A', {0, 0, 1, 1}, 500}, {'B', {0, 0, 1, 1}, 700}});
    for (const std::int32_t count : {3, 0x7FFFFFFF}) {
        setCount(bytes, count);
        auto font = loadedQvf(bytes);
        EXPECT_NE(font->GetGlyph('A'), nullptr) << count;
        EXPECT_NE(font->GetGlyph('B'), nullptr) << count;
    }
}

// Bytes of a block past the end of the file, or before its start, count as zero bytes.
TEST(QvfFont, BlockBytesOutsideTheFileAreZeros)
{
    Bytes bytes = qvfFont({{'A', {0, 0, 1, 1}, 500}, {'B', {0, 0, 1, 1}, 700}});
    // The data offsets of the two entries: far beyond the file, and negative.
    const std::size_t index = bytes.size() - 8 - 24;
    bytes[index + 4 + 3] = 0x10;
    bytes[index + 12 + 4 + 3] = 0x80;
    auto font = loadedQvf(bytes);
    for (const int code : {'A', 'B'}) {
        ASSERT_EQ(font->GetGlyph(code)->segments.size(), 1u) << code;
        EXPECT_EQ(font->GetGlyph(code)->segments[0].x1, 0.0f) << code;
    }
    EXPECT_FLOAT_EQ(font->GetGlyph('A')->advance, 0.5f);

    // A block cut by the end of the file: what is there (the trailer's count, 1), then zeros.
    Bytes cut = qvfFont({{'C', {1000, 2000, 3000, 4000}, 500}});
    const std::size_t offsetField = 8 + 4;
    cut[offsetField] = std::uint8_t(cut.size() - 4);
    const auto cutFont = loadedQvf(cut);
    const XFontGlyph *glyph = cutFont->GetGlyph('C');
    ASSERT_NE(glyph, nullptr);
    ASSERT_EQ(glyph->segments.size(), 1u);
    EXPECT_FLOAT_EQ(glyph->segments[0].x0, 0.001f);
    EXPECT_EQ(glyph->segments[0].x1, 0.0f);
}

// Loading reads the index; each glyph's block is read from the file at its first use only.
TEST(QvfFont, GlyphsAreReadFromTheFileAtTheirFirstUse)
{
    ScratchFolder folder("qvfondemand");
    const std::wstring path =
        folder.write("a.qvf", qvfFont({{'A', {0, 0, 1000, 0}, 1000}, {'B', {0, 0, 0, 1000}, 500}}));
    GXFont font(path.c_str());
    ASSERT_TRUE(font.Load());
    ASSERT_EQ(font.GetGlyph('A')->segments.size(), 1u);

    std::filesystem::remove(path);
    const XFontGlyph *used = font.GetGlyph('A');
    ASSERT_EQ(used->segments.size(), 1u) << "a decoded glyph reads nothing again";
    EXPECT_FLOAT_EQ(used->segments[0].x1, 1.0f);
    const XFontGlyph *unread = font.GetGlyph('B');
    ASSERT_NE(unread, nullptr) << "the index stays";
    EXPECT_TRUE(unread->segments.empty()) << "the file is gone at the glyph's first use";
    EXPECT_FLOAT_EQ(unread->advance, 0.5f);
}

TEST(QvfFont, TextSpacesByTheLetterAAndDropsMissingCharacters)
{
    ScratchFolder folder("qvftext");
    const std::wstring withA = folder.write("a.qvf", qvfFont({{'A', {0, 0, 0, 1000}, 1000}}));
    const std::wstring withoutA = folder.write("b.qvf", qvfFont({{'B', {0, 0, 0, 1000}, 1000}}));
    struct Case
    {
        const std::wstring &path;
        const wchar_t *text;
        std::vector<double> lineX;
    };
    const Case cases[] = {
        {withA, L"A A", {0, 4}},
        {withA, L"AxA", {0, 2}},
        // Without a letter A a space advances nothing.
        {withoutA, L"B B", {0, 2}},
    };
    for (const Case &c : cases) {
        GXFont font(c.path.c_str());
        Glyphel text(font, {}, {1, 0, 0}, {0, 0, 1}, 2.0, c.text, int(std::wcslen(c.text)));
        std::vector<CGeometry *> lines;
        ASSERT_EQ(text.GenerateTextCeometries(lines), Glyphel::Success);
        ASSERT_EQ(lines.size(), c.lineX.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i]->Type(), kLine2dType);
            auto *line = static_cast<CLine2d *>(lines[i]);
            EXPECT_DOUBLE_EQ(line->StartPoint().x, c.lineX[i]);
            EXPECT_DOUBLE_EQ(line->EndPoint().y, 2.0);
            line->Free();
        }
    }
}

// A large font file is read like any other: loading reads only its trailer and index.
TEST(QvfFont, LargeFilesReadTheirIndex)
{
    ScratchFolder folder("qvflarge");
    const Bytes small = qvfFont({{'A', {0, 0, 1000, 0}, 1000}});
    const Bytes trailer(small.end() - 8, small.end());
    const std::wstring path = folder.write("large.qvf", Bytes(small.begin(), small.end() - 8));
    // Sparse: the hole between the index and the trailer takes no disk space.
    std::filesystem::resize_file(path, (std::uintmax_t(257) << 20) - trailer.size());
    {
        std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char *>(trailer.data()), std::streamsize(trailer.size()));
    }
    GXFont font(path.c_str());
    ASSERT_TRUE(font.Load());
    const XFontGlyph *glyph = font.GetGlyph('A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->segments.size(), 1u);
}
