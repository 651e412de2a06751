#pragma once

#include <FontFixtures.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vmk::testing {

// A point of a TrueType glyph contour in font units; off-curve points are quadratic controls.
struct TrueTypePoint
{
    std::int16_t x;
    std::int16_t y;
    bool onCurve = true;
};

// A glyph of a TrueType fixture: its character (in the Basic Multilingual Plane), its closed
// contours and its advance. A glyph without contours is blank, as a space is.
struct TrueTypeGlyphSpec
{
    char16_t code;
    std::vector<std::vector<TrueTypePoint>> contours;
    std::uint16_t advance;
};

// A TrueType file (head, hhea, maxp, cmap, glyf, loca, hmtx, name, post) with a box as glyph 0
// and the glyphs in the order given, mapped by a Unicode cmap; 1000 units to the em.
Bytes trueTypeFont(const std::string &family, const std::vector<TrueTypeGlyphSpec> &glyphs);
// "A" (with its counter), "O" (quadratic curves, with its hole), "g" and a space.
Bytes trueTypeSampleFont();

} // namespace vmk::testing
