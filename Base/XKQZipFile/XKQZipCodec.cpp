/*
 * Computes CRC-32 and drives zlib in both directions. A piece source cuts a byte array or device
 * into input pieces, deflatePieces or inflatePieces feeds them through one ZStream, and each run
 * of output goes to a sink that appends to an array or writes to a device. A sink that answers
 * false ends the work as a failure, which is how the size limits are enforced. Window bits choose
 * between raw data and zlib format, and must be the same kind on both sides.
 */
#include "XKQZipCodec.h"

#include "GBlockMemoryStream.h"
#include "GMemoryStream.h"
#include "XKQStreamHelpers.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr int crcPiece = 32768;
constexpr int streamPiece = 32768;
constexpr int deflatePiece = 61440;
constexpr int inflatePiece = 65536;
// Raw deflate for ZIP entries, zlib format (header and Adler-32 trailer) for whole buffers.
constexpr int rawWindowBits = -15;
constexpr int zlibWindowBits = 15;

const quint32 *crcTable()
{
    // The initialiser of a local static runs once, even with several threads, so the table is
    // complete before it is used. For n = 128, seven shifts bring c to 1 and the eighth step gives
    // 0xEDB88320.
    static const auto table = [] {
        static quint32 values[256];
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    return table;
}

uLong updateCrc(uLong crc, const char *data, qint64 count)
{
    return ::crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(count));
}

// Input in pieces: from a byte array, or read from a device.
struct ArrayPieces
{
    // Only a reference, so the array must outlive this object.
    const QByteArray &bytes;
    int pieceSize;
    qint64 offset = 0;

    // Sets the next piece; returns whether it is the last one.
    bool next(const char *&data, qint64 &count)
    {
        data = bytes.constData() + offset;
        // With pieces of 61440, an array of 100000 bytes gives 61440 and then 38560, marked last.
        // An empty array gives one empty piece marked last, so deflation still gets its finishing
        // call.
        count = qMin<qint64>(bytes.size() - offset, pieceSize);
        offset += count;
        return offset >= bytes.size();
    }
};

struct DevicePieces
{
    QIODevice *device;
    QByteArray buffer = QByteArray(streamPiece, Qt::Uninitialized);
    uLong crc = ::crc32(0, nullptr, 0);
    qint64 total = 0;

    bool next(const char *&data, qint64 &count)
    {
        // A failed read returns -1 and is counted as no bytes, which ends the input.
        count = qMax<qint64>(device->read(buffer.data(), streamPiece), 0);
        data = buffer.constData();
        crc = updateCrc(crc, data, count);
        total += count;
        // A short read means the end, so the device has to deliver full pieces until then. A
        // source of exactly 32768 bytes gives a full piece and then an empty last one.
        return count < streamPiece;
    }
};

class ZStream
{
public:
    // Small entries get a small output buffer: a full piece for each would dominate their cost.
    ZStream(bool inflating, int windowBits, qint64 outputHint)
        : m_inflating(inflating)
        , m_outputSize(int(qBound<qint64>(256, outputHint, deflatePiece)))
        , m_output(m_outputSize, Qt::Uninitialized)
    {
        m_ok = (inflating ? inflateInit2(&stream, windowBits)
                          : deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8,
                                         Z_DEFAULT_STRATEGY)) == Z_OK;
    }
    // A copy would share zlib's internal state and release it a second time.
    ZStream(const ZStream &) = delete;
    ZStream &operator=(const ZStream &) = delete;
    ~ZStream()
    {
        if (m_ok)
            m_inflating ? inflateEnd(&stream) : deflateEnd(&stream);
    }
    bool ok() const { return m_ok; }

    // Runs zlib over one piece of input, handing every run of output to `sink`; a sink that
    // answers false stops the work.
    template<typename Sink>
    int run(const char *data, qint64 count, int flush, Sink &sink)
    {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        stream.avail_in = uInt(count);
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(m_output.data());
            stream.avail_out = uInt(m_outputSize);
            result = m_inflating ? inflate(&stream, flush) : deflate(&stream, flush);
            const int produced = m_outputSize - int(stream.avail_out);
            // A refusal is reported as an error even if zlib reached the end of its stream with
            // this very output, so a lost last run never looks like success.
            if (produced > 0 && !sink(m_output.constData(), produced))
                return Z_STREAM_ERROR;
        } while (result == Z_OK && stream.avail_out == 0);
        return result;
    }

    z_stream stream{};

private:
    bool m_inflating;
    bool m_ok = false;
    // Has to stay declared before m_output, whose initialiser reads it.
    int m_outputSize;
    QByteArray m_output;
};

template<typename Pieces, typename Sink>
bool deflatePieces(Pieces &pieces, int windowBits, Sink sink, qint64 outputHint = deflatePiece)
{
    ZStream z(false, windowBits, outputHint);
    int result = z.ok() ? Z_OK : Z_STREAM_ERROR;
    while (result == Z_OK) {
        const char *data = nullptr;
        qint64 count = 0;
        const bool last = pieces.next(data, count);
        // Z_FINISH may come only with the last piece; zlib then flushes what it holds and answers
        // Z_STREAM_END, the only result counted as success.
        result = z.run(data, count, last ? Z_FINISH : Z_NO_FLUSH, sink);
    }
    return result == Z_STREAM_END;
}

// Inflation ends at the end of the stream, when the input is used up or on an error.
template<typename Pieces, typename Sink>
bool inflatePieces(Pieces &pieces, int windowBits, Sink sink, qint64 outputHint = deflatePiece)
{
    ZStream z(true, windowBits, outputHint);
    int result = z.ok() ? Z_OK : Z_STREAM_ERROR;
    bool last = false;
    while (result == Z_OK && !last) {
        const char *data = nullptr;
        qint64 count = 0;
        last = pieces.next(data, count);
        result = z.run(data, count, Z_NO_FLUSH, sink);
    }
    // Input that runs out before the stream's end leaves another result here, so truncated data
    // count as a failure, whatever the sink has already received.
    return result == Z_STREAM_END;
}

auto deviceSink(QIODevice *target)
{
    // A partial write counts as a refusal. The target must outlive the sink.
    return [target](const char *data, int count) { return target->write(data, count) == count; };
}

} // namespace

quint32 updateCrc32(quint8 byte, quint32 crc)
{
    // The bare table step, without the inversion before and after that zlib's crc32 applies. The
    // cipher keys need it in this form, so its values can't be mixed with those of crc32Of.
    return crcTable()[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

quint32 crc32Of(const QByteArray &bytes)
{
    return quint32(updateCrc(::crc32(0, nullptr, 0), bytes.constData(), bytes.size()));
}

quint32 crc32OfDevice(QIODevice *device)
{
    device->seek(0);
    uLong crc = ::crc32(0, nullptr, 0);
    QByteArray piece(crcPiece, Qt::Uninitialized);
    for (qint64 got; (got = device->read(piece.data(), crcPiece)) > 0;)
        crc = updateCrc(crc, piece.constData(), got);
    return quint32(crc);
}

QBuffer *deflateToMemory(QIODevice *source)
{
    if (!source)
        return nullptr;
    source->seek(0);
    const QByteArray input = source->readAll();
    auto *target = new GMemoryStream(QIODevice::ReadWrite);
    ArrayPieces pieces{input, deflatePiece};
    deflatePieces(pieces, zlibWindowBits, deviceSink(target));
    // Rewound so that the caller, who owns the stream, reads from the start.
    target->seek(0);
    return target;
}

void deflateDevice(QIODevice *source, QIODevice *target)
{
    if (!source)
        return;
    source->seek(0);
    const QByteArray input = source->readAll();
    ArrayPieces pieces{input, deflatePiece};
    deflatePieces(pieces, zlibWindowBits, deviceSink(target));
}

QIODevice *inflateToBlockStream(QIODevice *source)
{
    if (!source)
        return nullptr;
    auto *target = new GBlockMemoryStream(QIODevice::ReadWrite);
    // The whole content, wherever the device stands, as the deflating side reads it.
    source->seek(0);
    const QByteArray input = source->readAll();
    ArrayPieces pieces{input, inflatePiece};
    inflatePieces(pieces, zlibWindowBits, deviceSink(target));
    target->seek(0);
    return target;
}

QByteArray rawDeflate(const QByteArray &plain)
{
    QByteArray result;
    ArrayPieces pieces{plain, deflatePiece};
    // The 64 spare bytes in the output hint leave room for deflate's overhead, so that small data
    // that do not shrink can still come out in one run.
    deflatePieces(
        pieces, rawWindowBits,
        [&result](const char *data, int count) {
            result.append(data, count);
            return true;
        },
        plain.size() + 64);
    return result;
}

bool rawInflate(const QByteArray &compressed, qint64 expectedSize, QByteArray *out)
{
    out->clear();
    // An entry without data bytes stands for empty data.
    if (expectedSize == 0 && compressed.isEmpty())
        return true;
    // The upper bound keeps the size within an int, which reserve and the array need.
    if (expectedSize < 0 || expectedSize >= std::numeric_limits<int>::max())
        return false;
    out->reserve(int(expectedSize));
    ArrayPieces pieces{compressed, inflatePiece};
    // The hint is one byte more than expected: 1000 bytes get a buffer of 1001, so correct data
    // leave room in it and zlib can reach the stream's end in the same call.
    const bool ended = inflatePieces(
        pieces, rawWindowBits,
        [&](const char *data, int count) {
            // Tested before appending, and in 64 bits so that the sum cannot overflow; a run that
            // would pass the size is dropped whole.
            if (out->size() + qint64(count) > expectedSize)
                return false;
            out->append(data, count);
            return true;
        },
        expectedSize + 1);
    if (ended && out->size() == expectedSize)
        return true;
    out->clear();
    return false;
}

bool inflateZlibPrefix(const QByteArray &zlibData, qint64 size, QByteArray *out)
{
    out->clear();
    if (size < 0 || size >= std::numeric_limits<int>::max())
        return false;
    out->reserve(int(size));
    ArrayPieces pieces{zlibData, inflatePiece};
    // The sink stops inflation once the wanted bytes are there.
    inflatePieces(
        pieces, zlibWindowBits,
        [&](const char *data, int count) {
            // Only the missing bytes are taken: with size 10 and 8 bytes present, a run of 4 adds
            // 2 and stops.
            out->append(data, int(qMin<qint64>(count, size - out->size())));
            return out->size() < size;
        },
        size + 1);
    // The size decides, not the result of inflatePieces, which is false both after a deliberate
    // stop and when the trailer is missing.
    if (out->size() == size)
        return true;
    out->clear();
    return false;
}

bool rawDeflateDevice(QIODevice *source, QIODevice *target, quint32 *crc, qint64 *size)
{
    // Reads from the source's current position, without rewinding. CRC and size are set on failure
    // too, and then cover only what was read.
    DevicePieces pieces{source};
    const bool done = deflatePieces(pieces, rawWindowBits, deviceSink(target));
    *crc = quint32(pieces.crc);
    *size = pieces.total;
    return done;
}

InflateResult rawInflateDevice(QIODevice *source, QIODevice *target, qint64 expectedSize,
                               quint32 *crc)
{
    DevicePieces pieces{source};
    uLong sum = ::crc32(0, nullptr, 0);
    qint64 written = 0;
    bool refused = false;
    const bool ended = inflatePieces(pieces, rawWindowBits, [&](const char *data, int count) {
        written += count;
        sum = updateCrc(sum, data, count);
        // An excess run enters the CRC but is not written, and leaves `refused` false, so it ends
        // as BadData.
        if (written > expectedSize)
            return false;
        refused = target->write(data, count) != count;
        return !refused;
    });
    *crc = quint32(sum);
    // Asked first, since a refused write also leaves `ended` false and would otherwise pass for
    // bad data.
    if (refused)
        return InflateResult::WriteFailed;
    return ended && written == expectedSize ? InflateResult::Complete : InflateResult::BadData;
}
