/*
 * Checks how TrueType files load, which outlines the engine reads from them, and how the engine
 * caches glyph data. The helper outline runs ParseCharOutlines for one character and keeps its
 * status, loops and final pen together. The sample font built by the tests goes through the same
 * checks as the installed ones. The engine is one object for the whole process, so the cache tests
 * use font names of their own to keep entries from other tests out of the way.
 */
#include "TestFonts.h"

#include <TrueTypeFixtures.h>

#include <GFontEngine.h>
#include <GFreeTypeFont.h>
#include <GFreeTypeFontEngine.h>
#include <GXFont.h>

#include <curves/CCoedgeList.h>

#include <gtest/gtest.h>

using namespace vmk;
using namespace vmk::testing;

namespace {

// Owns the loops and frees them when it ends, also when an ASSERT leaves the test early. A copy
// would free the same loops twice, which is why outline hands it out in a unique_ptr.
struct Outline
{
    Glyphel::Status status;
    std::vector<CCoedgeList *> loops;
    CVec2 pen;

    ~Outline()
    {
        for (CCoedgeList *loop : loops)
            loop->Free();
    }
};

std::unique_ptr<Outline> outline(GFontBase &font, wchar_t character, CVec2 pen = {})
{
    auto result = std::make_unique<Outline>();
    Glyphel text(font, {}, {1, 0, 0}, {0, 0, 1}, 1.0, &character, 1);
    result->pen = pen;
    // The pen goes in as the start position and comes back moved on by the character's advance.
    result->status = GFreeTypeFontEngine::Engine().ParseCharOutlines(text, character, result->pen,
                                                                     result->loops);
    return result;
}

} // namespace

TEST(TrueType, LoadTakesFamilyAndStyleFromTheFile)
{
    struct Case
    {
        // A reference, so the string has to outlive the loop: built is a named local for that
        // reason, not a temporary.
        const std::string &path;
        const wchar_t *family;
    };
    ScratchFolder folder("truetype-family");
    const std::string built = folder.file("built.ttf");
    writeFile(built, trueTypeSampleFont());
    for (const Case &c : {Case{kDejaVuSans, L"DejaVu Sans"},
                          Case{kMicroHei, L"WenQuanYi Micro Hei"}, Case{built, L"Loftwise Seed"}}) {
        GFreeTypeFont font(wide(c.path).c_str());
        EXPECT_TRUE(font.Load());
        EXPECT_EQ(font.FontName(), c.family);
        EXPECT_FALSE(font.StyleName().empty());
        // The same scaling is expected for all three fonts, whatever their design.
        EXPECT_DOUBLE_EQ(font.Scaling(), 0.00084674);
    }
}

TEST(TrueType, UnreadableFilesDoNotLoad)
{
    ScratchFolder folder("truetype");
    GFreeTypeFont garbage(folder.write("garbage.ttf", Bytes(100, 0x5A)).c_str());
    EXPECT_FALSE(garbage.Load());
    // Parsing with a font that didn't load reports a status instead of failing harder.
    EXPECT_EQ(outline(garbage, L'A')->status, Glyphel::GlyphNotLoaded);
    GFreeTypeFont missing(wide(folder.file("missing.ttf")).c_str());
    EXPECT_FALSE(missing.Load());
}

TEST(TrueType, LetterOGivesAnOuterLoopAnticlockwiseAndAHoleClockwise)
{
    ScratchFolder folder("truetype-o");
    const std::string built = folder.file("built.ttf");
    writeFile(built, trueTypeSampleFont());
    for (const std::string &path : {kDejaVuSans, kMicroHei, built}) {
        GFreeTypeFont font(wide(path).c_str());
        auto o = outline(font, L'O');
        ASSERT_EQ(o->status, Glyphel::Success);
        ASSERT_EQ(o->loops.size(), 2u) << path;
        CCoedgeList *outer = o->loops[0], *inner = o->loops[1];
        // The order of the loops in a file isn't fixed, so the larger one by absolute area is
        // taken as the outer. The sign has to be ignored here, as it is what the next checks are
        // about.
        if (std::abs(outer->Area()) < std::abs(inner->Area()))
            std::swap(outer, inner);
        EXPECT_GT(outer->Area(), 0) << path;
        EXPECT_LT(inner->Area(), 0) << path;
        EXPECT_TRUE(outer->IsClosed(1e-9));
    }
}

TEST(TrueType, PenShiftsTheOutlineAndAdvances)
{
    GFreeTypeFont font(wide(kDejaVuSans).c_str());
    auto atOrigin = outline(font, L'A');
    auto shifted = outline(font, L'A', {3.5, 0});
    ASSERT_EQ(atOrigin->loops.size(), shifted->loops.size());
    const CBox2 a = atOrigin->loops[0]->Box(), b = shifted->loops[0]->Box();
    // Outline coordinates are 64ths of a pen unit: 3.5 x 64 = 224.
    EXPECT_DOUBLE_EQ(b.min.x - a.min.x, 224.0);
    EXPECT_DOUBLE_EQ(b.min.y, a.min.y);
    EXPECT_GT(atOrigin->pen.x, 10.0);
    // The advance is the same from either start.
    EXPECT_DOUBLE_EQ(shifted->pen.x - 3.5, atOrigin->pen.x);
}

TEST(TrueType, SpaceAdvancesTwentyWhateverTheFont)
{
    GXFont vectorFont(L"any.qvf");
    // The space is answered before the kind of font matters: a vector font gets Success and a pen
    // moved from 1 to 21, while the letter A below is refused.
    auto space = outline(vectorFont, L' ', {1, 2});
    EXPECT_EQ(space->status, Glyphel::Success);
    EXPECT_TRUE(space->loops.empty());
    EXPECT_DOUBLE_EQ(space->pen.x, 21.0);
    EXPECT_DOUBLE_EQ(space->pen.y, 2.0);
    EXPECT_EQ(outline(vectorFont, L'A')->status, Glyphel::WrongFontKind);
}

// A copy answers from copies of the caches; only the library's own engine ends the fonts.
TEST(TrueType, EngineCopiesShareTheHandleAndCopyTheCaches)
{
    ASSERT_EQ(g_pFreeTypeEngine, &GFreeTypeFontEngine::Engine());
    // Starts with no fonts, so the count of 1 further down is exact.
    GFontEngine::DeleteAllFonts();
    GFreeTypeFontEngine &engine = *g_pFreeTypeEngine;
    engine.AddFreeTypeCharVecs(L"CopyFont", L"Style", L'a', {{1, 2}}, {0});
    GFontBase *font = GFontEngine::GetFont(wide(kDejaVuSans).c_str());
    ASSERT_NE(font, nullptr);
    std::vector<CVec2f> vertices;
    std::vector<unsigned> indices;
    {
        // Both copies end with this block, so the checks after it see what their destructors leave
        // behind.
        GFreeTypeFontEngine copy(engine);
        EXPECT_EQ(copy.Library(), engine.Library());
        EXPECT_EQ(copy.GetFreeTypeCharVecs(L"CopyFont", L"Style", L'a', vertices, indices),
                  Glyphel::Success);
        copy.AddFreeTypeCharVecs(L"CopyFont", L"Style", L'b', {{3, 4}}, {0});
        // Begins without an entry for b, so finding b afterwards proves that the assignment
        // brought the cache over.
        GFreeTypeFontEngine assigned(engine);
        assigned = copy;
        EXPECT_EQ(assigned.GetFreeTypeCharVecs(L"CopyFont", L"Style", L'b', vertices, indices),
                  Glyphel::Success);
    }
    // The entry was added to the copy alone, so the engine must not know it.
    EXPECT_EQ(engine.GetFreeTypeCharVecs(L"CopyFont", L"Style", L'b', vertices, indices),
              Glyphel::NotCached);
    EXPECT_EQ(GFontEngine::GetAllFonts().size(), 1u) << "the copies left the fonts alone";
    // Reading an outline needs a working library handle, so this would fail if a copy had released
    // it on its way out.
    EXPECT_EQ(outline(*font, L'A')->status, Glyphel::Success) << "and the handle";
    GFontEngine::DeleteAllFonts();
}

TEST(TrueType, CachesAnswerTheFirstEntryOfAKey)
{
    GFreeTypeFontEngine &engine = GFreeTypeFontEngine::Engine();
    engine.AddFreeTypeCharVecs(L"CacheFont", L"Style", L'x', {{1, 2}}, {0});
    // The second entry has a different number of vertices, so the size alone tells which of the
    // two was answered.
    engine.AddFreeTypeCharVecs(L"CacheFont", L"Style", L'x', {{3, 4}, {5, 6}}, {0, 1});
    std::vector<CVec2f> vertices;
    std::vector<unsigned> indices;
    ASSERT_EQ(engine.GetFreeTypeCharVecs(L"CacheFont", L"Style", L'x', vertices, indices),
              Glyphel::Success);
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0], CVec2f(1, 2));
    // The style is part of the key.
    EXPECT_EQ(engine.GetFreeTypeCharVecs(L"CacheFont", L"Other", L'x', vertices, indices),
              Glyphel::NotCached);

    int image = 0;
    engine.AddFreeTypeCharTex(L"CacheFont", L"Style", L'x', 16, &image, 7, 9, 1, 2, 3, 4);
    void *data = nullptr;
    int width = 0, height = 0;
    float v[4] = {};
    ASSERT_EQ(engine.GetFreeTypeCharTex(L"CacheFont", L"Style", L'x', 16, data, width, height, v[0],
                                        v[1], v[2], v[3]),
              Glyphel::Success);
    // The texture pointer comes back as it was given, not as a copy of what it points to.
    EXPECT_EQ(data, &image);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
    EXPECT_EQ(v[3], 4.0f);
    // The size is part of a texture's key too: 16 was stored, 17 isn't found.
    EXPECT_EQ(engine.GetFreeTypeCharTex(L"CacheFont", L"Style", L'x', 17, data, width, height, v[0],
                                        v[1], v[2], v[3]),
              Glyphel::NotCached);
}
