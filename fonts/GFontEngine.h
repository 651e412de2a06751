#pragma once

#include "GlyphelGlobal.h"

#include <string>
#include <vector>

namespace vmk {

class GFontBase;

// The registry of fonts, in the order of addition; it owns them. One thread at a time.
class GLYPHEL_EXPORT GFontEngine
{
public:
    // Registers the TrueType fonts of the system's font folders.
    GFontEngine();
    ~GFontEngine();
    GFontEngine(const GFontEngine &) = delete;
    GFontEngine &operator=(const GFontEngine &) { return *this; }

    static std::vector<GFontBase *> &GetAllFonts();
    // Appends a font (no test for duplicates); null is ignored.
    static void AddFont(GFontBase *font);
    // Registers the ttf files (trueType) or the shx files of a folder (UTF-8 path); fonts found
    // by a scan other than TrueType are named by their file name.
    static void LoadAllFonts(const char *folder, bool trueType);
    static void LoadAllFonts();
    // The system's Chinese sans-serif font, else DejaVu Sans, as fontconfig matches them.
    static std::wstring GetDefaultFontFullPath();
    // The registered font of the path, else a new one registered; for no path or no font, the
    // default font (made on first need).
    static GFontBase *GetFont(const wchar_t *path);
    static GFontBase *GetFont(const wchar_t *fontName, const wchar_t *styleName);
    // The path of the first font whose names match (TrueType fonts are loaded to learn them;
    // other kinds match by name only); empty when none does.
    static std::wstring FontFullPath(const wchar_t *fontName, const wchar_t *styleName);
    static void DeleteAllFonts();

    // The registry, in the order of addition; it owns the fonts.
    static std::vector<GFontBase *> m_FontArray;
    // The default font, null until first needed; once made, also an element of the registry.
    static GFontBase *m_pDefFont;
};

} // namespace vmk
