#include "XKQZipCodec.h"

#include "GBlockMemoryStream.h"
#include "GMemoryStream.h"
#include "XKQStreamHelpers.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr int crcPiece = 32768;
constexpr int deflatePiece = 61440;
constexpr int inflatePiece = 65536;
// Raw deflate for ZIP entries, zlib format (header and Adler-32 trailer) for whole buffers.
constexpr int rawWindowBits = -15;
constexpr int zlibWindowBits = 15;

const quint32 *crcTable()
{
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

// Deflates `input` in pieces, handing every run of output to `sink`.
template<typename Sink>
bool deflateAll(const QByteArray &input, int windowBits, Sink sink)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    QByteArray output(deflatePiece, Qt::Uninitialized);
    qint64 offset = 0;
    int result = Z_OK;
    do {
        const qint64 piece = qMin<qint64>(input.size() - offset, deflatePiece);
        const int flush = offset + piece >= input.size() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData() + offset));
        stream.avail_in = uInt(piece);
        offset += piece;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = deflatePiece;
            result = deflate(&stream, flush);
            sink(output.constData(), deflatePiece - int(stream.avail_out));
        } while (stream.avail_out == 0 && result == Z_OK);
    } while (result == Z_OK);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace

quint32 updateCrc32(quint8 byte, quint32 crc)
{
    return crcTable()[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

quint32 crc32Of(const QByteArray &bytes)
{
    return quint32(
        ::crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

quint32 crc32OfDevice(QIODevice *device)
{
    device->seek(0);
    uLong crc = ::crc32(0, nullptr, 0);
    QByteArray piece(crcPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device->read(piece.data(), crcPiece);
        if (got <= 0)
            break;
        crc = ::crc32(crc, reinterpret_cast<const Bytef *>(piece.constData()), uInt(got));
    }
    return quint32(crc);
}

QBuffer *deflateToMemory(QIODevice *source)
{
    if (!source)
        return nullptr;
    source->seek(0);
    const QByteArray input = source->readAll();
    auto *target = new GMemoryStream(QIODevice::ReadWrite);
    deflateAll(input, zlibWindowBits,
               [target](const char *data, int count) { target->write(data, count); });
    target->seek(0);
    return target;
}

void deflateDevice(QIODevice *source, QIODevice *target)
{
    if (!source)
        return;
    source->seek(0);
    deflateAll(source->readAll(), zlibWindowBits,
               [target](const char *data, int count) { writeExactly(target, data, count); });
}

QIODevice *inflateToBlockStream(QIODevice *source)
{
    if (!source)
        return nullptr;
    auto *target = new GBlockMemoryStream(QIODevice::ReadWrite);
    QByteArray input = source->readAll();
    z_stream stream{};
    if (inflateInit2(&stream, zlibWindowBits) == Z_OK) {
        QByteArray output(deflatePiece, Qt::Uninitialized);
        qint64 offset = 0;
        int result = Z_OK;
        while (result == Z_OK && offset < input.size()) {
            const qint64 piece = qMin<qint64>(input.size() - offset, inflatePiece);
            stream.next_in = reinterpret_cast<Bytef *>(input.data() + offset);
            stream.avail_in = uInt(piece);
            offset += piece;
            do {
                stream.next_out = reinterpret_cast<Bytef *>(output.data());
                stream.avail_out = deflatePiece;
                result = inflate(&stream, Z_NO_FLUSH);
                target->write(output.constData(), deflatePiece - int(stream.avail_out));
            } while (result == Z_OK && stream.avail_out == 0);
        }
        inflateEnd(&stream);
    }
    target->seek(0);
    return target;
}

QByteArray rawDeflate(const QByteArray &plain)
{
    QByteArray result;
    deflateAll(plain, rawWindowBits,
               [&result](const char *data, int count) { result.append(data, count); });
    return result;
}

bool rawInflate(const QByteArray &compressed, qint64 expectedSize, QByteArray *out)
{
    out->clear();
    if (expectedSize == 0)
        return true;
    if (expectedSize < 0 || expectedSize >= std::numeric_limits<int>::max())
        return false;
    z_stream stream{};
    if (inflateInit2(&stream, rawWindowBits) != Z_OK)
        return false;
    // One spare byte shows whether the data expands past the declared size.
    out->resize(int(expectedSize + 1));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out->data());
    stream.avail_out = uInt(out->size());
    int result = Z_OK;
    while (result == Z_OK && stream.avail_out > 0)
        result = inflate(&stream, Z_NO_FLUSH);
    const bool exact = (result == Z_STREAM_END || result == Z_BUF_ERROR) &&
                       qint64(stream.total_out) == expectedSize;
    inflateEnd(&stream);
    if (!exact)
        out->clear();
    else
        out->resize(int(expectedSize));
    return exact;
}

namespace {

constexpr int streamPiece = 32768;

class ZStream
{
public:
    explicit ZStream(bool inflating)
        : m_inflating(inflating)
    {
        m_ok = (inflating ? inflateInit2(&stream, rawWindowBits)
                          : deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, rawWindowBits,
                                         8, Z_DEFAULT_STRATEGY)) == Z_OK;
    }
    ~ZStream()
    {
        if (m_ok)
            m_inflating ? inflateEnd(&stream) : deflateEnd(&stream);
    }
    bool ok() const { return m_ok; }
    z_stream stream{};

private:
    bool m_inflating;
    bool m_ok = false;
};

} // namespace

bool rawDeflateDevice(QIODevice *source, QIODevice *target, quint32 *crc, qint64 *size)
{
    ZStream z(false);
    if (!z.ok())
        return false;
    QByteArray input(streamPiece, Qt::Uninitialized);
    QByteArray output(streamPiece, Qt::Uninitialized);
    uLong sum = ::crc32(0, nullptr, 0);
    *size = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        const qint64 got = source->read(input.data(), streamPiece);
        if (got < 0)
            return false;
        sum = ::crc32(sum, reinterpret_cast<const Bytef *>(input.constData()), uInt(got));
        *size += got;
        z.stream.next_in = reinterpret_cast<Bytef *>(input.data());
        z.stream.avail_in = uInt(got);
        const int flush = got < streamPiece ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.stream.next_out = reinterpret_cast<Bytef *>(output.data());
            z.stream.avail_out = streamPiece;
            result = deflate(&z.stream, flush);
            const qint64 produced = streamPiece - qint64(z.stream.avail_out);
            if (produced > 0 && target->write(output.constData(), produced) != produced)
                return false;
        } while (z.stream.avail_out == 0 && result == Z_OK);
    }
    *crc = quint32(sum);
    return result == Z_STREAM_END;
}

bool rawInflateDevice(QIODevice *source, QIODevice *target, qint64 expectedSize, quint32 *crc)
{
    ZStream z(true);
    if (!z.ok())
        return false;
    QByteArray input(streamPiece, Qt::Uninitialized);
    QByteArray output(streamPiece, Qt::Uninitialized);
    uLong sum = ::crc32(0, nullptr, 0);
    qint64 written = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        const qint64 got = source->read(input.data(), streamPiece);
        if (got <= 0)
            break;
        z.stream.next_in = reinterpret_cast<Bytef *>(input.data());
        z.stream.avail_in = uInt(got);
        do {
            z.stream.next_out = reinterpret_cast<Bytef *>(output.data());
            z.stream.avail_out = streamPiece;
            result = inflate(&z.stream, Z_NO_FLUSH);
            const qint64 produced = streamPiece - qint64(z.stream.avail_out);
            written += produced;
            if (written > expectedSize)
                return false;
            sum = ::crc32(sum, reinterpret_cast<const Bytef *>(output.constData()), uInt(produced));
            if (produced > 0 && target->write(output.constData(), produced) != produced)
                return false;
        } while (result == Z_OK && z.stream.avail_out == 0);
    }
    *crc = quint32(sum);
    return result == Z_STREAM_END && written == expectedSize;
}
