/*
 * Reads through a block of memory from a moving position; read shortens a request that runs past
 * the end, while seek, skip and createSubReader throw BlobError for one that does not fit.
 */
#include "MemoryDataReader.h"

#include <algorithm>
#include <cstring>

namespace ikat {

uint32_t MemoryDataReader::read(void *destination, uint32_t length)
{
    if (m_position > m_size)
        throw BlobError("MemoryDataReader Read 越界");
    // With 2 bytes left, a request for 4 copies 2 and returns 2.
    const auto count = static_cast<uint32_t>(std::min<int64_t>(length, m_size - m_position));
    if (count > 0)
        std::memcpy(destination, m_data + m_position, count);
    m_position += count;
    return count;
}

void MemoryDataReader::seek(int64_t position)
{
    if (position < 0 || position > m_size)
        throw BlobError("MemoryDataReader Seek 越界");
    m_position = position;
}

int64_t MemoryDataReader::skip(int64_t count)
{
    // Compared with the bytes left, since m_position + count could overflow.
    if (count < 0 || count > m_size - m_position)
        throw BlobError("MemoryDataReader Skip 越界");
    const int64_t before = m_position;
    m_position += count;
    return before;
}

std::unique_ptr<IDataReader> MemoryDataReader::createSubReader(int64_t length)
{
    if (length < 0 || length > m_size - m_position)
        throw BlobError("MemoryDataReader SnapClone 越界");
    // The sub-reader begins at the current position, and this reader does not move.
    return std::make_unique<MemoryDataReader>(m_data + m_position, length);
}

} // namespace ikat
