#include "GXFont.h"

#include "FontFileBytes.h"

namespace vmk {
namespace {

constexpr std::size_t kTrailerSize = 8;
constexpr std::size_t kIndexEntrySize = 12;
constexpr std::size_t kSegmentSize = 8;

} // namespace

GXFont::GXFont(const wchar_t *path)
    : GFontBase(path)
{
    SetFontType(XFont);
}

GXFont::~GXFont() = default;

bool GXFont::Load()
{
    if (IsLoaded())
        return true;
    std::vector<std::uint8_t> bytes;
    ReadFontFile(FullPath(), bytes);
    LoadFromMemory(std::move(bytes));
    return true;
}

void GXFont::LoadFromMemory(std::vector<std::uint8_t> bytes)
{
    if (IsLoaded())
        return;
    SetLoaded(true);
    m_bytes = std::move(bytes);
    if (m_bytes.size() < kTrailerSize)
        return;
    FontByteReader trailer(m_bytes.data(), m_bytes.size(), m_bytes.size() - kTrailerSize);
    const std::uint64_t indexOffset = trailer.u32();
    const std::int32_t count = trailer.i32();
    if (count <= 0 || indexOffset >= m_bytes.size())
        return;
    // The stated count is read as far as whole entries lie in the file.
    const std::uint64_t fitting = (m_bytes.size() - indexOffset) / kIndexEntrySize;
    const std::uint64_t entries = std::min<std::uint64_t>(std::uint64_t(count), fitting);
    FontByteReader index(m_bytes.data(), m_bytes.size(), std::size_t(indexOffset));
    for (std::uint64_t i = 0; i < entries; ++i) {
        XFontGlyph glyph;
        glyph.code = index.u32();
        glyph.dataOffset = index.i32();
        glyph.dataLength = index.u16();
        glyph.advanceThousandths = index.u16();
        // The first entry of a code wins.
        m_glyphs.emplace(int(glyph.code), std::move(glyph));
    }
}

float GXFont::thousandthsAt(std::int64_t offset) const
{
    // Bytes outside the file count as zero bytes.
    const auto byteAt = [&](std::int64_t at) -> std::uint8_t {
        return at >= 0 && std::uint64_t(at) < m_bytes.size() ? m_bytes[std::size_t(at)] : 0;
    };
    const auto value = std::int16_t(std::uint16_t(byteAt(offset) | (byteAt(offset + 1) << 8)));
    return value / 1000.0f;
}

const XFontGlyph *GXFont::GetGlyph(int code)
{
    const auto found = m_glyphs.find(code);
    if (found == m_glyphs.end())
        return nullptr;
    XFontGlyph &glyph = found->second;
    if (!glyph.decoded) {
        const std::size_t count = glyph.dataLength / kSegmentSize;
        glyph.segments.reserve(count);
        for (std::size_t n = 0; n < count; ++n) {
            const std::int64_t at = std::int64_t(glyph.dataOffset) + std::int64_t(n * kSegmentSize);
            glyph.segments.push_back({thousandthsAt(at), thousandthsAt(at + 2),
                                      thousandthsAt(at + 4), thousandthsAt(at + 6)});
        }
        glyph.advance = glyph.advanceThousandths / 1000.0f;
        glyph.decoded = true;
    }
    return &glyph;
}

} // namespace vmk
