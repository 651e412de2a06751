/*
 * Keeps a growing byte vector and a read position into it: writes append, reads copy out and
 * advance. The position never passes the end, which keeps the unsigned subtraction in BytesLeft
 * from wrapping.
 */
#include "MemoryStream.h"

#include "LargeBuffer.h"

#include <algorithm>
#include <cstring>

namespace CorvaneNet {

MemoryStream::MemoryStream(std::uint64_t initialSize)
{
    m_bytes.reserve(initialSize);
}

MemoryStream::MemoryStream(std::vector<char> bytes)
    : m_bytes(std::move(bytes))
{}

unsigned long MemoryStream::Read(void *data, unsigned long length)
{
    // Checked before anything is copied, so a read that fails leaves the position where it was.
    if (length > BytesLeft())
        throw StreamError("the stream ends before " + std::to_string(length) + " more bytes");
    if (length > 0)
        std::memcpy(data, m_bytes.data() + m_readPosition, length);
    m_readPosition += length;
    return length;
}

unsigned long MemoryStream::Write(const void *data, unsigned long length)
{
    const char *bytes = static_cast<const char *>(data);
    // A large value is mostly followed by a few small ones: room for them now spares moving
    // hundreds of megabytes into a doubled buffer.
    const std::size_t needed = m_bytes.size() + length;
    if (needed > m_bytes.capacity()) {
        // Writing 1000 bytes to an empty stream reserves 1250; needing 110 at capacity 100
        // reserves 200.
        m_bytes.reserve(std::max(2 * m_bytes.capacity(), needed + needed / 4));
        adviseLargeBuffer(m_bytes.data() + m_bytes.size(), m_bytes.capacity() - m_bytes.size());
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    return length;
}

void MemoryStream::SetReadPosition(std::uint64_t position)
{
    m_readPosition = std::min<std::uint64_t>(position, m_bytes.size());
}

std::vector<char> MemoryStream::TakeBytes()
{
    std::vector<char> bytes;
    // The swap hands over the buffer without copying and leaves the stream empty, so the position
    // must return to 0.
    bytes.swap(m_bytes);
    m_readPosition = 0;
    return bytes;
}

void MemoryStream::Clear()
{
    m_bytes.clear();
    m_readPosition = 0;
}

} // namespace CorvaneNet
