#pragma once

#include <values/CVec2.h>
#include <values/CVec3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vmk {

// Appends little-endian values to a byte buffer: the writing half of the geometry object stream.
class GeoStreamWriter
{
public:
    void WriteU8(std::uint8_t value) { m_bytes.push_back(value); }
    void WriteU16(std::uint16_t value);
    void WriteI32(std::int32_t value);
    void WriteU32(std::uint32_t value);
    void WriteI64(std::int64_t value);
    void WriteDouble(double value);
    void WriteVec2(const CVec2 &v);
    void WriteVec3(const CVec3 &v);
    // A count, written as 32 bits; callers keep their counts below 2^31.
    void WriteCount(std::size_t count) { WriteU32(static_cast<std::uint32_t>(count)); }

    const std::vector<std::uint8_t> &Bytes() const { return m_bytes; }
    std::vector<std::uint8_t> &Bytes() { return m_bytes; }

private:
    void writeRaw(std::uint64_t bits, int byteCount);

    std::vector<std::uint8_t> m_bytes;
};

} // namespace vmk
