#pragma once

#include "FreeTypeCharTexData.h"
#include "Glyphel.h"

#include <values/CVec2.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_ *FT_Library;

namespace vmk {

class CCoedgeList;

// A triangulated glyph in outline units, kept once per font name, style and character.
struct CharVecsEntry
{
    std::wstring fontName;
    std::wstring styleName;
    int character = 0;
    std::vector<CVec2f> vertices;
    std::vector<unsigned> indices;
};

// The process's one FreeType library handle, glyph outlining, and the caches of triangulated
// glyphs and of glyph images. Caches answer the first entry added under a key; they are
// indexed, so a look-up costs the same however full they are. One thread at a time.
class GLYPHEL_EXPORT GFreeTypeFontEngine
{
public:
    static GFreeTypeFontEngine &Engine();
    // Only the engine Engine() makes ends the registered fonts and releases the FreeType handle
    // when it goes; a copy uses that handle and takes copies of the caches.
    ~GFreeTypeFontEngine();
    GFreeTypeFontEngine(const GFreeTypeFontEngine &other);
    // Takes copies of the other's caches; the handle stays.
    GFreeTypeFontEngine &operator=(const GFreeTypeFontEngine &other);

    // Null when FreeType could not start.
    FT_Library Library() const { return m_library; }

    // Appends the loops of one character of the text's TrueType font, outer loops
    // anticlockwise and holes clockwise, in outline units (1/64 pixel at 20 points and 96 dpi)
    // shifted by the pen, and advances the pen's x by the glyph's advance. A space advances by
    // 20 without consulting the font. The caller owns the new loops.
    Glyphel::Status ParseCharOutlines(const Glyphel &text, wchar_t character, CVec2 &pen,
                                      std::vector<CCoedgeList *> &loops);

    Glyphel::Status GetFreeTypeCharVecs(const wchar_t *fontName, const wchar_t *styleName,
                                        wchar_t character, std::vector<CVec2f> &vertices,
                                        std::vector<unsigned> &indices) const;
    Glyphel::Status AddFreeTypeCharVecs(const wchar_t *fontName, const wchar_t *styleName,
                                        wchar_t character, const std::vector<CVec2f> &vertices,
                                        const std::vector<unsigned> &indices);
    Glyphel::Status GetFreeTypeCharTex(const wchar_t *fontName, const wchar_t *styleName,
                                       wchar_t character, int size, void *&data, int &width,
                                       int &height, float &value0, float &value1, float &value2,
                                       float &value3) const;
    Glyphel::Status AddFreeTypeCharTex(const wchar_t *fontName, const wchar_t *styleName,
                                       wchar_t character, int size, void *data, int width,
                                       int height, float value0, float value1, float value2,
                                       float value3);

private:
    GFreeTypeFontEngine();

    FT_Library m_library = nullptr;
    bool m_initFailed = false;
    bool m_original = false;
    std::vector<CharVecsEntry> m_triangleCache;
    std::vector<FreeTypeCharTexData> m_textureCache;
    std::unordered_map<std::wstring, std::size_t> m_triangleIndex;
    std::unordered_map<std::wstring, std::size_t> m_textureIndex;
};

} // namespace vmk

// The engine, stored when the library loads.
extern GLYPHEL_EXPORT vmk::GFreeTypeFontEngine *g_pFreeTypeEngine;
