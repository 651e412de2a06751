/*
 * Reads font data either whole into memory or in blocks from an open file, and decodes
 * little-endian numbers from bytes. Block offsets may point outside the data: Overlap cuts a
 * request down to the part that exists and the rest of the block stays zero. FontByteReader
 * instead stays failed after the first read past the end, so a caller can do a run of reads and
 * check ok once afterwards.
 */
#include "FontFileBytes.h"

#include <StringConvert.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace vmk {

bool ReadFontFile(const std::wstring &path, std::vector<std::uint8_t> &bytes, std::size_t limit)
{
    bytes.clear();
    if (path.empty())
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
        std::fopen(WideToUtf8(path).c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    // ftell answers -1 on failure, so the sign is tested before the cast, which would turn it into
    // a huge size. The limit is tested before anything is allocated.
    const long length = std::ftell(file.get());
    if (length < 0 || std::size_t(length) > limit || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    bytes.resize(std::size_t(length));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

namespace {

// The part of [offset, offset + length) that lies in [0, size), as a start and a count.
std::pair<std::uint64_t, std::size_t> Overlap(std::int64_t offset, std::size_t length,
                                              std::uint64_t size)
{
    // Signed, because an offset may be negative: offset -2 and length 5 in 10 bytes give end 3 and
    // the result {0, 3}; offset 8 gives {8, 2}.
    const std::int64_t end = offset + std::int64_t(length);
    const std::int64_t from = std::max<std::int64_t>(offset, 0);
    const std::int64_t to = std::min<std::int64_t>(end, std::int64_t(size));
    if (from >= to)
        return {0, 0};
    return {std::uint64_t(from), std::size_t(to - from)};
}

} // namespace

std::vector<std::uint8_t> BlockOf(const std::vector<std::uint8_t> &bytes, std::int64_t offset,
                                  std::size_t length)
{
    std::vector<std::uint8_t> block(length, 0);
    const auto [from, count] = Overlap(offset, length, bytes.size());
    // Nothing to copy: the block may be empty, with no place for the offset to point to.
    if (count == 0)
        return block;
    // Bytes before the data stay zero: with offset -2, copying starts at place 0 - (-2) = 2 of the
    // block.
    std::copy_n(bytes.begin() + std::ptrdiff_t(from), count,
                block.begin() + std::ptrdiff_t(std::int64_t(from) - offset));
    return block;
}

FontFileBlocks::FontFileBlocks(const std::wstring &path)
    : m_file(path.empty() ? nullptr : std::fopen(WideToUtf8(path).c_str(), "rb"), &std::fclose)
{
    if (!m_file || std::fseek(m_file.get(), 0, SEEK_END) != 0)
        return;
    const long length = std::ftell(m_file.get());
    m_size = length > 0 ? std::uint64_t(length) : 0;
}

std::vector<std::uint8_t> FontFileBlocks::read(std::int64_t offset, std::size_t length) const
{
    if (!m_file)
        return {};
    std::vector<std::uint8_t> block(length, 0);
    const auto [from, count] = Overlap(offset, length, m_size);
    if (count > 0 && std::fseek(m_file.get(), long(from), SEEK_SET) == 0) {
        // A short read leaves the rest as zeros, like bytes past the end.
        std::fread(block.data() + (std::int64_t(from) - offset), 1, count, m_file.get());
    }
    return block;
}

void FontByteReader::seek(std::size_t position)
{
    if (position > m_size) {
        m_position = m_size;
        m_ok = false;
        return;
    }
    // A seek does not clear an earlier failure: the reader stays failed and later reads still
    // answer 0.
    m_position = position;
}

bool FontByteReader::take(std::size_t count)
{
    // Compared with what is left, since position + count could overflow. A read is all or nothing:
    // u32 with 3 bytes left answers 0 and uses up those 3.
    if (!m_ok || count > remaining()) {
        m_ok = false;
        m_position = m_size;
        return false;
    }
    return true;
}

std::uint8_t FontByteReader::u8()
{
    if (!take(1))
        return 0;
    return m_data[m_position++];
}

std::uint16_t FontByteReader::u16()
{
    if (!take(2))
        return 0;
    const std::uint16_t value = std::uint16_t(m_data[m_position] | (m_data[m_position + 1] << 8));
    m_position += 2;
    return value;
}

std::uint32_t FontByteReader::u32()
{
    if (!take(4))
        return 0;
    // Each byte is widened to 32 bits unsigned before its shift; as a plain int, a top byte of
    // 0x80 or more shifted by 24 would not fit.
    const std::uint32_t value =
        std::uint32_t(m_data[m_position]) | std::uint32_t(m_data[m_position + 1]) << 8 |
        std::uint32_t(m_data[m_position + 2]) << 16 | std::uint32_t(m_data[m_position + 3]) << 24;
    m_position += 4;
    return value;
}

} // namespace vmk
