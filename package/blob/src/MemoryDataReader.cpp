/*
 * Bounds-checked cursor over a memory block: each move is tested before the position changes, so a
 * refused call leaves it where it was.
 */
#include "ikat/MemoryDataReader.h"

#include <algorithm>
#include <cstring>

namespace ikat {

int MemoryDataReader::read(void *destination, uint32_t count)
{
    if (m_position > m_size)
        throw BlobError("MemoryDataReader Read 越界");
    const auto copied = static_cast<int>(std::min<int64_t>(count, m_size - m_position));
    if (copied > 0)
        std::memcpy(destination, m_data + m_position, static_cast<std::size_t>(copied));
    m_position += copied;
    return copied;
}

void MemoryDataReader::seek(int64_t position)
{
    if (position < 0 || position > m_size)
        throw BlobError("MemoryDataReader Seek 越界");
    m_position = position;
}

// Comparing with the room on each side, instead of adding first, keeps a huge count from
// overflowing: at position 10 of 50, counts from -10 to 40 pass.
int64_t MemoryDataReader::skip(int64_t count)
{
    // A negative count moves back, as far as the start.
    if (count < -m_position || count > m_size - m_position)
        throw BlobError("MemoryDataReader Skip 越界");
    m_position += count;
    return m_position;
}

int64_t MemoryDataReader::back(int64_t count)
{
    if (count < 0 || count > m_position)
        throw BlobError("MemoryDataReader Back 越界");
    m_position -= count;
    return m_position;
}

IDataReader *MemoryDataReader::createSubReader(int64_t length)
{
    if (length < 0 || length > m_size - m_position)
        throw BlobError("MemoryDataReader SnapClone 越界");
    // The sub-reader starts at its own position 0 over the same memory; this reader does not
    // advance.
    return new MemoryDataReader(m_data + m_position, length);
}

} // namespace ikat
