/*
 * Checks which font object a path leads to and how GFontEngine keeps the fonts it has made.
 * CreateGFont hands an unloaded object to the caller, who deletes it, while GetFont and
 * LoadAllFonts put theirs in the engine's static array, which stands beside a static pointer to
 * the default font. Both outlive a single test, so the fixture empties them before and after each
 * one. The files written here hold a single byte, since a font object needs a path and a file that
 * opens, not valid contents.
 */
#include "TestFonts.h"

#include <GFontBase.h>
#include <GFontEngine.h>
#include <GFreeTypeFont.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

using namespace vmk;
using namespace vmk::testing;

namespace {

// Googletest builds a new fixture for each test, so the folder starts empty every time. TearDown
// runs before m_folder is destroyed, so registered fonts go while their files still exist.
class FontRegistry : public ::testing::Test
{
protected:
    void SetUp() override { GFontEngine::DeleteAllFonts(); }
    void TearDown() override { GFontEngine::DeleteAllFonts(); }
    ScratchFolder m_folder{"fontregistry"};
};

} // namespace

TEST_F(FontRegistry, CreateGFontChoosesTheKindByExtension)
{
    struct Case
    {
        const char *name;
        bool create;
        bool expectFont;
        GFontBase::GFontType type;
    };
    // Case does not matter in an extension (TTF, Qvf), but it must match whole: ttfx fails, and a
    // bare ttf has no dot. The otf file exists and is still refused, while f.shx has a known
    // extension but is not on disk.
    const Case cases[] = {
        {"a.TTF", true, true, GFontBase::FreeTypeFont},
        {"b.ttc", true, true, GFontBase::FreeTypeFont},
        {"c.otf", true, false, GFontBase::NoFontType},
        {"d.shx", true, true, GFontBase::ShxFont},
        {"e.Qvf", true, true, GFontBase::XFont},
        {"f.shx", false, false, GFontBase::NoFontType},
        {"ttf", true, false, GFontBase::NoFontType},
        {"g.ttfx", true, false, GFontBase::NoFontType},
    };
    for (const Case &c : cases) {
        const std::wstring path =
            c.create ? m_folder.write(c.name, {1}) : wide(m_folder.file(c.name));
        GFontBase *font = GFontBase::CreateGFont(path.c_str());
        EXPECT_EQ(font != nullptr, c.expectFont) << c.name;
        if (font) {
            EXPECT_EQ(font->FontType(), c.type) << c.name;
            EXPECT_EQ(font->FullPath(), path);
            EXPECT_FALSE(font->IsLoaded());
        }
        delete font;
    }
    EXPECT_EQ(GFontBase::CreateGFont(nullptr), nullptr);
    EXPECT_EQ(GFontBase::CreateGFont(L""), nullptr);
    // An empty name gives the folder's own path with a trailing slash: it exists but names no font
    // file.
    EXPECT_EQ(GFontBase::CreateGFont(wide(m_folder.file("")).c_str()), nullptr);
}

// A font is there when its file opens for reading: a file the process cannot open (here: no
// descriptor left, which holds for root too) makes no font.
TEST_F(FontRegistry, AFileThatDoesNotOpenIsNoFont)
{
    const std::wstring path = m_folder.write("a.ttf", {1});
    ASSERT_TRUE(GFontBase::FontExists(path.c_str()));
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    // dup answers the lowest free descriptor, so every number below it is in use. With 0 to 4 open
    // it gives 5, and a soft limit of 5 allows only 0 to 4, so the next open fails.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit exhausted = limits;
    exhausted.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    // The limit holds for the whole process, so both results are taken first and the limit is
    // restored before any check reports or opens something.
    const bool exists = GFontBase::FontExists(path.c_str());
    GFontBase *font = GFontBase::CreateGFont(path.c_str());
    setrlimit(RLIMIT_NOFILE, &limits);
    EXPECT_FALSE(exists);
    EXPECT_EQ(font, nullptr);
    delete font;
}

TEST_F(FontRegistry, GetFontRegistersEachPathOnceAndCaseMatters)
{
    const std::wstring lower = m_folder.write("font.shx", {1});
    const std::wstring upper = m_folder.write("FONT.shx", {1});
    GFontBase *first = GFontEngine::GetFont(lower.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GFontEngine::GetFont(lower.c_str()), first);
    EXPECT_EQ(GFontEngine::GetAllFonts().size(), 1u);
    // A lookup that ignored case would answer first here and leave the count at 1.
    GFontBase *other = GFontEngine::GetFont(upper.c_str());
    EXPECT_NE(other, first);
    EXPECT_EQ(GFontEngine::GetAllFonts().size(), 2u);
    // An unknown name and style give null, whereas an unusable path gives the default font.
    EXPECT_EQ(GFontEngine::GetFont(L"Name", L"Style"), nullptr);
}

TEST_F(FontRegistry, DefaultFontIsTheChineseSansSerifMadeOnce)
{
    // Which Chinese sans-serif fontconfig prefers depends on the fonts installed (WenQuanYi,
    // Noto CJK): the default must be one that draws Chinese.
    const std::wstring path = GFontEngine::GetDefaultFontFullPath();
    // This font lives outside the registry, so loading it leaves the engine's state alone.
    // FreeType answers index 0 for a character the font lacks.
    GFreeTypeFont font(path.c_str());
    ASSERT_TRUE(font.Load()) << std::string(path.begin(), path.end());
    EXPECT_NE(FT_Get_Char_Index(font.Face(), U'\u4E2D'), 0u);
    // Asking for the default path makes no font; the first GetFont that falls back does.
    EXPECT_EQ(GFontEngine::m_pDefFont, nullptr);
    GFontBase *fallback = GFontEngine::GetFont(nullptr);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->FullPath(), path);
    EXPECT_EQ(GFontEngine::m_pDefFont, fallback);
    EXPECT_EQ(&GFontEngine::GetAllFonts(), &GFontEngine::m_FontArray);
    EXPECT_EQ(GFontEngine::GetFont(L""), fallback);
    EXPECT_EQ(GFontEngine::GetFont(wide(m_folder.file("missing.ttf")).c_str()), fallback);
    // The default font is itself in the array, and the three fallback requests share it, hence one
    // entry.
    EXPECT_EQ(GFontEngine::GetAllFonts().size(), 1u);
    GFontEngine::DeleteAllFonts();
    EXPECT_TRUE(GFontEngine::GetAllFonts().empty());
    // A pointer left set here would make the next fallback answer a deleted font.
    EXPECT_EQ(GFontEngine::m_pDefFont, nullptr);
    EXPECT_NE(GFontEngine::GetFont(nullptr), nullptr);
}

TEST_F(FontRegistry, FolderScanTakesOneKindAndNamesShapeFontsByFile)
{
    m_folder.write("one.ttf", {1});
    m_folder.write("two.shx", {1});
    m_folder.write("three.ttc", {1});
    // The flag picks the kind: true takes one.ttf but passes over the ttc collection, false takes
    // two.shx.
    GFontEngine::LoadAllFonts(m_folder.file("").c_str(), true);
    ASSERT_EQ(GFontEngine::GetAllFonts().size(), 1u);
    EXPECT_EQ(GFontEngine::GetAllFonts()[0]->FullPath(), wide(m_folder.file("one.ttf")));
    GFontEngine::DeleteAllFonts();
    GFontEngine::LoadAllFonts(m_folder.file("").c_str(), false);
    ASSERT_EQ(GFontEngine::GetAllFonts().size(), 1u);
    EXPECT_EQ(GFontEngine::GetAllFonts()[0]->FontName(), L"two.shx");
}

TEST_F(FontRegistry, FontFullPathMatchesShapeFontsByNameAndTrueTypeByFamilyAndStyle)
{
    const std::wstring shx = m_folder.write("lines.shx", {1});
    GFontEngine::LoadAllFonts(m_folder.file("").c_str(), false);
    GFontEngine::GetFont(wide(kDejaVuSans).c_str());
    // The style is ignored for a shape font, but a TrueType font needs family and style to match.
    // No match gives an empty path, not the default font's.
    EXPECT_EQ(GFontEngine::FontFullPath(L"lines.shx", L"anything"), shx);
    EXPECT_EQ(GFontEngine::FontFullPath(L"DejaVu Sans", L"Book"), wide(kDejaVuSans));
    EXPECT_EQ(GFontEngine::FontFullPath(L"DejaVu Sans", L"Bold"), L"");
    EXPECT_EQ(GFontEngine::FontFullPath(L"Nothing", L""), L"");
}
