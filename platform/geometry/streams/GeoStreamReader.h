#pragma once

#include <values/CVec2.h>
#include <values/CVec3.h>

#include <cstddef>
#include <cstdint>

namespace vmk {

// Reads little-endian values from a byte range, never past its end. Once a read fails the
// reader stays failed and every further read answers zero, so a parser may check Ok() once
// after a group of reads.
class GeoStreamReader
{
public:
    GeoStreamReader(const void *data, std::size_t size);

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::int32_t ReadI32();
    std::uint32_t ReadU32();
    std::int64_t ReadI64();
    // A finite double; NaN or infinity fails the stream.
    double ReadDouble();
    CVec2 ReadVec2();
    CVec3 ReadVec3();
    // A count of items of at least minItemBytes each: fails unless that many items could still
    // follow, which bounds every allocation by the bytes that remain.
    std::size_t ReadCount(std::size_t minItemBytes);

    void Fail() { m_ok = false; }
    bool Ok() const { return m_ok; }
    std::size_t Remaining() const { return m_ok ? m_size - m_pos : 0; }
    std::size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos == m_size; }

private:
    bool readRaw(std::uint64_t &bits, int byteCount);
    template<class T>
    T readInteger();

    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace vmk
