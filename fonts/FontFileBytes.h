#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vmk {

// The largest font file the library reads, so that a stray path cannot make it allocate
// without bound.
constexpr std::size_t MaxFontFileSize = std::size_t(256) << 20;

// The whole of a font file read into memory. False, with bytes emptied, when the file cannot
// be opened, cannot be read whole, or is larger than the limit.
bool ReadFontFile(const std::wstring &path, std::vector<std::uint8_t> &bytes,
                  std::size_t limit = MaxFontFileSize);

// `length` bytes from `offset` of a byte block; bytes outside the block are zeros.
std::vector<std::uint8_t> BlockOf(const std::vector<std::uint8_t> &bytes, std::int64_t offset,
                                  std::size_t length);

// A font file open for reading blocks at absolute offsets, for formats whose glyphs are read
// on first use rather than loaded whole.
class FontFileBlocks
{
public:
    explicit FontFileBlocks(const std::wstring &path);

    // 0 when the file could not be opened.
    std::uint64_t size() const { return m_size; }
    // `length` bytes from `offset`, bytes outside the file as zeros; empty when the file could
    // not be opened.
    std::vector<std::uint8_t> read(std::int64_t offset, std::size_t length) const;

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> m_file;
    std::uint64_t m_size = 0;
};

// Little-endian reads from a byte block, each bounded by the bytes there are: a read past the
// end answers 0 and marks the reader failed.
class FontByteReader
{
public:
    FontByteReader(const std::uint8_t *data, std::size_t size, std::size_t position = 0)
        : m_data(data)
        , m_size(size)
        , m_position(position <= size ? position : size)
        , m_ok(position <= size)
    {}

    bool ok() const { return m_ok; }
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_size - m_position; }
    void seek(std::size_t position);
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

private:
    bool take(std::size_t count);

    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position;
    bool m_ok;
};

} // namespace vmk
