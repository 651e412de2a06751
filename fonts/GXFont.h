#pragma once

#include "GFontBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vmk {

// A straight piece of a vector-font glyph, in units of the character size.
struct XFontSegment
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A glyph of a vector font: where its block lies, and once decoded its pieces and advance.
struct XFontGlyph
{
    std::vector<XFontSegment> segments;
    std::uint32_t code = 0;
    std::int32_t dataOffset = 0;
    std::uint16_t dataLength = 0;
    std::uint16_t advanceThousandths = 0;
    float advance = 0;
    bool decoded = false;
};

// A QVF vector font: glyphs of straight segments in thousandths of the character size, indexed
// by GBK character code, with an index located by the file's 8-byte trailer. Loading reads the
// index, for its stated count as far as whole entries lie in the file; a glyph's block is read
// at its first use, bytes past the end of the file counting as zero bytes, no bytes at all when
// the file can no longer be opened. Loading never fails.
class GLYPHEL_EXPORT GXFont : public GFontBase
{
public:
    explicit GXFont(const wchar_t *path);
    ~GXFont() override;
    GXFont(const GXFont &) = delete;
    GXFont &operator=(const GXFont &) = delete;

    bool Load() override;
    // Loads from the bytes of a font file instead of the file.
    void LoadFromMemory(std::vector<std::uint8_t> bytes);

    // The decoded glyph of that code, or null.
    const XFontGlyph *GetGlyph(int code);

private:
    // `length` bytes from `offset` of the font's bytes, zeros outside them.
    using BlockReader = std::function<std::vector<std::uint8_t>(std::int64_t, std::size_t)>;

    void readIndex(std::uint64_t size, const BlockReader &read);
    // The glyph's block: from memory, or read from the file (empty when it cannot be opened).
    std::vector<std::uint8_t> glyphBlock(const XFontGlyph &glyph) const;

    std::map<int, XFontGlyph> m_glyphs;
    // The font's bytes when loaded from memory; a font loaded from its file keeps only the index.
    std::vector<std::uint8_t> m_bytes;
    bool m_inMemory = false;
};

} // namespace vmk
