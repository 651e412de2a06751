/*
 * Packs integers, doubles and vectors into a growing byte buffer, low byte first whatever the
 * machine's own byte order. Values are widened to 64 bits and handed to writeRaw, which appends as
 * many low bytes as asked.
 */
#include "GeoStreamWriter.h"

#include <cstring>

namespace vmk {

void GeoStreamWriter::writeRaw(std::uint64_t bits, int byteCount)
{
    // One append per value: a push_back per byte cost a capacity check each.
    std::uint8_t little[8];
    for (int i = 0; i < byteCount; ++i)
        little[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    m_bytes.insert(m_bytes.end(), little, little + byteCount);
}

void GeoStreamWriter::WriteU16(std::uint16_t value)
{
    writeRaw(value, 2);
}

void GeoStreamWriter::WriteI32(std::int32_t value)
{
    writeRaw(static_cast<std::uint32_t>(value), 4);
}

void GeoStreamWriter::WriteU32(std::uint32_t value)
{
    writeRaw(value, 4);
}

void GeoStreamWriter::WriteI64(std::int64_t value)
{
    writeRaw(static_cast<std::uint64_t>(value), 8);
}

void GeoStreamWriter::WriteDouble(double value)
{
    std::uint64_t bits;
    // Copies the bit pattern unchecked: NaN and infinity are written too, though GeoStreamReader
    // fails on them.
    std::memcpy(&bits, &value, sizeof bits);
    writeRaw(bits, 8);
}

void GeoStreamWriter::WriteVec2(const CVec2 &v)
{
    WriteDouble(v.x);
    WriteDouble(v.y);
}

void GeoStreamWriter::WriteVec3(const CVec3 &v)
{
    WriteDouble(v.x);
    WriteDouble(v.y);
    WriteDouble(v.z);
}

} // namespace vmk
