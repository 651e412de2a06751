/*
 * Turns values into little-endian bytes and back, and moves such bytes through COM streams.
 * ByteWriter appends to a byte array; ByteReader walks one with a position and checks the bytes
 * left before it takes a value. Variable data and blocks carry a 32-bit length in front, so reader
 * and writer have to handle the same items in the same order. Short or inconsistent input ends in
 * an exception.
 */
#include "StreamIO.h"

#include "TVQException.h"
#include "XKQTr.h"

#include <cstring>

namespace tvqe::stream {

namespace {

// The largest block a stream may announce: stops a corrupted length from allocating without end.
constexpr quint32 maxBlockSize = 1u << 30;

} // namespace

// Lowest byte first, whatever the machine's own order: 0x0102 in two bytes is written as 02 01.
void ByteWriter::raw(std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        m_bytes.append(char((v >> (8 * i)) & 0xFF));
}

void ByteWriter::f64(double v)
{
    // Copies the bit pattern, so the value returns exactly, including NaN and negative zero.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}

void ByteWriter::bytes(const QByteArray &data)
{
    u32(std::uint32_t(data.size()));
    m_bytes.append(data);
}

// Returns where the length field starts. Blocks may nest, as each caller keeps its own position.
int ByteWriter::beginBlock()
{
    const int at = m_bytes.size();
    u32(0);
    return at;
}

void ByteWriter::endBlock(int at)
{
    // The 4 bytes of the length field don't count: a block begun at 10 with the data ending at 19
    // holds 5 bytes.
    const std::uint32_t size = std::uint32_t(m_bytes.size() - at - 4);
    for (int i = 0; i < 4; ++i)
        m_bytes[at + i] = char((size >> (8 * i)) & 0xFF);
}

void ByteReader::fail(const QString &what) const
{
    throw TVQException(TVQ::tr("Corrupt record data at byte %1: %2").arg(m_pos).arg(what));
}

// Takes 64 bits so that a stored length above the int range is refused here instead of turning
// negative in a cast.
void ByteReader::need(qint64 size) const
{
    if (size < 0 || size > remaining())
        fail(TVQ::tr("%1 bytes needed, %2 left").arg(size).arg(remaining()));
}

std::uint64_t ByteReader::raw(int size)
{
    need(size);
    std::uint64_t v = 0;
    // The cast to an unsigned byte comes first; a signed char of 0xFF would otherwise set the
    // higher bits as well.
    for (int i = 0; i < size; ++i)
        v |= std::uint64_t(std::uint8_t(m_data[m_pos + i])) << (8 * i);
    m_pos += size;
    return v;
}

double ByteReader::f64()
{
    const std::uint64_t bits = u64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QByteArray ByteReader::bytes()
{
    const std::uint32_t size = u32();
    need(qint64(size));
    const QByteArray data = m_data.mid(m_pos, int(size));
    m_pos += int(size);
    return data;
}

QString ByteReader::text()
{
    const std::uint32_t size = u32();
    need(qint64(size));
    // As QString::fromUtf8 of the bytes: empty but not null, cut at a zero byte.
    static const QString empty = QString::fromUtf8("", 0);
    const char *start = m_data.constData() + m_pos;
    const QString decoded =
        size == 0 ? empty : QString::fromUtf8(start, int(qstrnlen(start, size)));
    // Moves past the full stored length even if the text ended at a zero byte, so that the next
    // value starts in the right place.
    m_pos += int(size);
    return decoded;
}

int ByteReader::count(int minItemSize)
{
    const std::uint32_t n = u32();
    // Multiplied in 64 bits so that a huge count can't wrap to a small product. With 39 bytes
    // left, 10 items of 4 bytes are refused.
    if (qint64(n) * qint64(qMax(1, minItemSize)) > remaining())
        fail(TVQ::tr("count %1 exceeds the data").arg(n));
    return int(n);
}

ByteReader ByteReader::block()
{
    const std::uint32_t size = u32();
    need(qint64(size));
    ByteReader inner(m_data.mid(m_pos, int(size)));
    // The outer reader is past the block at once, so what the inner reader leaves unread is
    // skipped.
    m_pos += int(size);
    return inner;
}

void writeAll(IStream *stream, const QByteArray &data)
{
    if (!stream)
        throw TVQException(TVQ::tr("No stream to write to"));
    ULONG written = 0;
    if (FAILED(stream->Write(data.constData(), ULONG(data.size()), &written)) ||
        written != ULONG(data.size()))
        throw TVQException(TVQ::tr("Writing to the stream failed"));
}

QByteArray readExact(IStream *stream, quint32 size)
{
    if (!stream)
        throw TVQException(TVQ::tr("No stream to read from"));
    if (size > maxBlockSize)
        throw TVQException(TVQ::tr("Corrupt record data: block of %1 bytes").arg(size));
    QByteArray data;
    // Reads in slices so that a false length fails at the stream's end, not in one allocation.
    constexpr quint32 slice = 1u << 20;
    while (quint32(data.size()) < size) {
        const quint32 want = qMin(slice, size - quint32(data.size()));
        const int at = data.size();
        data.resize(at + int(want));
        ULONG read = 0;
        // A stream can report success for a short read, so the byte count is checked too.
        if (FAILED(stream->Read(data.data() + at, want, &read)) || read != want)
            throw TVQException(TVQ::tr("Corrupt record data: the stream ends early"));
    }
    return data;
}

void writeBlock(IStream *stream, const QByteArray &data)
{
    ByteWriter header;
    header.u32(std::uint32_t(data.size()));
    writeAll(stream, header.data() + data);
}

// A length of zero gives an empty array without a further read.
QByteArray readBlock(IStream *stream)
{
    ByteReader header(readExact(stream, 4));
    return readExact(stream, header.u32());
}

} // namespace tvqe::stream
