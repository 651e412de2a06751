#include "TestFonts.h"

#include <GXFont.h>
#include <Glyphel.h>

#include <curves/CLine2d.h>
#include <objects/GeometryType.h>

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
    auto font = loadedQvf(qvfFont({{'A', {0, 0, 1, 1}, 500}, {'A', {0, 0, 2, 2, 3, 3, 4, 4}, 900}}));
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
        {"count beyond the file", [](Bytes &b) { setCount(b, 0x7FFFFFFF); }},
        {"index offset beyond the file",
         [](Bytes &b) { b[b.size() - 8] = 0xF0, b[b.size() - 5] = 0x7F; }},
        {"shorter than a trailer", [](Bytes &b) { b.resize(7); }},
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

TEST(QvfFont, BlocksOutsideTheFileKeepTheirAdvanceWithoutSegments)
{
    Bytes bytes = qvfFont({{'A', {0, 0, 1, 1}, 500}, {'B', {0, 0, 1, 1}, 700}});
    // The data offsets of the two entries: far beyond the file, and negative.
    const std::size_t index = bytes.size() - 8 - 24;
    bytes[index + 4 + 3] = 0x10;
    bytes[index + 12 + 4 + 3] = 0x80;
    auto font = loadedQvf(bytes);
    EXPECT_TRUE(font->GetGlyph('A')->segments.empty());
    EXPECT_FLOAT_EQ(font->GetGlyph('A')->advance, 0.5f);
    EXPECT_TRUE(font->GetGlyph('B')->segments.empty());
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
