/*
 * Decodes little-endian integers, doubles and vectors from a byte range it does not own, so the
 * bytes must outlive the reader. Values pass through readRaw, which checks the length, assembles
 * the bytes and advances the position. A short read, a non-finite double or an impossible count
 * clears m_ok, and nothing here sets it again.
 */
#include "GeoStreamReader.h"

#include <cmath>
#include <cstring>

namespace vmk {

GeoStreamReader::GeoStreamReader(const void *data, std::size_t size)
    : m_data(static_cast<const std::uint8_t *>(data))
    , m_size(data ? size : 0)
{}

bool GeoStreamReader::readRaw(std::uint64_t &bits, int byteCount)
{
    // readInteger ignores the result and returns these bits, so they must be zero before the
    // failure exit.
    bits = 0;
    if (!m_ok || m_size - m_pos < std::size_t(byteCount)) {
        m_ok = false;
        return false;
    }
    for (int i = 0; i < byteCount; ++i)
        bits |= std::uint64_t(m_data[m_pos + i]) << (8 * i);
    m_pos += byteCount;
    return true;
}

template<class T>
T GeoStreamReader::readInteger()
{
    std::uint64_t bits;
    readRaw(bits, sizeof(T));
    return static_cast<T>(bits);
}

std::uint8_t GeoStreamReader::ReadU8()
{
    return readInteger<std::uint8_t>();
}

std::uint16_t GeoStreamReader::ReadU16()
{
    return readInteger<std::uint16_t>();
}

std::int32_t GeoStreamReader::ReadI32()
{
    return static_cast<std::int32_t>(ReadU32());
}

std::uint32_t GeoStreamReader::ReadU32()
{
    return readInteger<std::uint32_t>();
}

std::int64_t GeoStreamReader::ReadI64()
{
    return readInteger<std::int64_t>();
}

double GeoStreamReader::ReadDouble()
{
    std::uint64_t bits;
    if (!readRaw(bits, 8))
        return 0.0;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) {
        m_ok = false;
        return 0.0;
    }
    return value;
}

CVec2 GeoStreamReader::ReadVec2()
{
    const double x = ReadDouble();
    return {x, ReadDouble()};
}

CVec3 GeoStreamReader::ReadVec3()
{
    const double x = ReadDouble();
    const double y = ReadDouble();
    return {x, y, ReadDouble()};
}

std::size_t GeoStreamReader::ReadCount(std::size_t minItemBytes)
{
    const std::uint32_t count = ReadU32();
    // With 100 bytes left and items of 24, a count of 4 passes and 5 fails; dividing cannot
    // overflow as a product could.
    if (!m_ok || (minItemBytes > 0 && count > Remaining() / minItemBytes)) {
        m_ok = false;
        return 0;
    }
    return count;
}

} // namespace vmk
