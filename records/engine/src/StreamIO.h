// Little-endian byte writing and bounds-checked reading for the engine's stream forms.
#pragma once

#include "XKQCom.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tvqe::stream {

class ByteWriter
{
public:
    void u8(std::uint8_t v) { m_bytes.append(char(v)); }
    void u16(std::uint16_t v) { raw(v, 2); }
    void u32(std::uint32_t v) { raw(v, 4); }
    void i32(std::int32_t v) { raw(std::uint32_t(v), 4); }
    void u64(std::uint64_t v) { raw(v, 8); }
    void i64(std::int64_t v) { raw(std::uint64_t(v), 8); }
    void f64(double v);
    void bytes(const QByteArray &data);
    void text(const QString &s) { bytes(s.toUtf8()); }
    // Writes a placeholder length and later the number of bytes written after it.
    int beginBlock();
    void endBlock(int at);
    const QByteArray &data() const { return m_bytes; }

private:
    void raw(std::uint64_t v, int size);
    QByteArray m_bytes;
};

class ByteReader
{
public:
    explicit ByteReader(const QByteArray &data)
        : m_data(data)
    {}
    std::uint8_t u8() { return std::uint8_t(raw(1)); }
    std::uint16_t u16() { return std::uint16_t(raw(2)); }
    std::uint32_t u32() { return std::uint32_t(raw(4)); }
    std::int32_t i32() { return std::int32_t(std::uint32_t(raw(4))); }
    std::uint64_t u64() { return raw(8); }
    std::int64_t i64() { return std::int64_t(raw(8)); }
    double f64();
    QByteArray bytes();
    // Decoded in place: no copy of its bytes is made first.
    QString text();
    // A count of items each at least minItemSize bytes long, refused when the rest cannot hold it.
    int count(int minItemSize);
    int remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos == m_data.size(); }
    // The reader over the next block written by ByteWriter::beginBlock/endBlock.
    ByteReader block();
    [[noreturn]] void fail(const QString &what) const;

private:
    std::uint64_t raw(int size);
    void need(qint64 size) const;
    QByteArray m_data;
    int m_pos = 0;
};

// COM stream helpers: every byte is written or read, or the call throws.
void writeAll(IStream *stream, const QByteArray &data);
QByteArray readExact(IStream *stream, quint32 size);
// A block of 32-bit length and that many bytes.
void writeBlock(IStream *stream, const QByteArray &data);
QByteArray readBlock(IStream *stream);

} // namespace tvqe::stream
