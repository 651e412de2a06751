/*
 * Splices a deflated entry of zeros into an existing ZIP image. The new local header and data go
 * where the central directory began, behind the old entries, so the offsets in the old central
 * records still hold. The old directory follows, then the new central record, then the end record
 * with its counts, size and offset adjusted. Data and checksum are both put together from a single
 * deflated piece and a remainder.
 */
#include "DeflateBomb.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr quint32 kPiece = 1u << 20;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr int kEndRecordSize = 22;

// Raw deflate blocks of `count` zeros that end on a byte boundary and refer to nothing before
// them, so that copies of them may follow one another.
QByteArray deflatedZeros(quint32 count)
{
    const QByteArray zeros(int(count), '\0');
    z_stream stream{};
    // Negative window bits give raw deflate without the zlib header and trailer, which is the form
    // a ZIP entry holds.
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The extra bytes leave room for the marker that the sync flush below adds, as deflateBound
    // reckons with a plain Z_FINISH.
    QByteArray out(int(deflateBound(&stream, count)) + 16, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = count;
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    // A sync flush ends on a byte boundary without setting the final-block bit; with Z_FINISH an
    // inflater would stop after the first piece.
    deflate(&stream, Z_SYNC_FLUSH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

void append16(QByteArray &bytes, quint16 value)
{
    char field[2];
    qToLittleEndian(value, field);
    bytes.append(field, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

} // namespace

QByteArray withZeroEntry(const QByteArray &zipImage, const QString &name, quint32 size)
{
    // Searched from the back, since the end record follows all entries.
    const int endAt = zipImage.lastIndexOf(QByteArray::fromHex("504b0506"));
    if (endAt < 0 || endAt + kEndRecordSize > zipImage.size())
        return QByteArray();
    const char *end = zipImage.constData() + endAt;
    const quint16 entries = qFromLittleEndian<quint16>(end + 10);
    const quint32 centralSize = qFromLittleEndian<quint32>(end + 12);
    const quint32 centralAt = qFromLittleEndian<quint32>(end + 16);

    QByteArray data;
    uLong crc = crc32(0, nullptr, 0);
    const QByteArray piece = deflatedZeros(kPiece);
    const QByteArray zeros(int(kPiece), '\0');
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef *>(zeros.constData()), kPiece);
    for (quint32 i = 0; i < size / kPiece; ++i) {
        data += piece;
        // Derives the checksum of the joined data from the two checksums and the second length,
        // without reading the zeros again. A size of 2621440 takes two pieces here and leaves a
        // rest of 524288.
        crc = crc32_combine(crc, pieceCrc, kPiece);
    }
    if (const quint32 rest = size % kPiece) {
        data += deflatedZeros(rest);
        crc = crc32(crc, reinterpret_cast<const Bytef *>(zeros.constData()), rest);
    }
    // No piece carries the final-block bit, so without this an inflater would report a truncated
    // stream.
    data += QByteArray("\x03\x00", 2); // the final, empty block

    const QByteArray rawName = name.toUtf8();
    // The fields a local header shares with its central record, from "version needed" on.
    QByteArray common;
    append16(common, 20);     // version needed
    append16(common, 0x0800); // UTF-8 name
    append16(common, 8);      // deflated
    append32(common, 0);      // time and date
    append32(common, quint32(crc));
    append32(common, quint32(data.size()));
    append32(common, size);
    // Counts UTF-8 bytes, not characters.
    append16(common, quint16(rawName.size()));
    append16(common, 0); // extra field

    QByteArray local;
    append32(local, 0x04034b50);
    local += common + rawName + data;

    QByteArray central;
    append32(central, 0x02014b50);
    append16(central, 20); // made by
    central += common;
    append16(central, 0); // comment
    append16(central, 0); // disk
    append16(central, 0); // internal attributes
    append32(central, 0); // external attributes
    // The new local header starts where the old central directory did.
    append32(central, centralAt);
    central += rawName;

    // Copying to the end of the image keeps the archive comment. With a directory of 200 bytes at
    // 1000, a local part of 300 and a central record of 60, the record ends up saying 260 bytes at
    // 1300.
    QByteArray endRecord = zipImage.mid(endAt);
    qToLittleEndian(quint16(entries + 1), endRecord.data() + 8);
    qToLittleEndian(quint16(entries + 1), endRecord.data() + 10);
    qToLittleEndian(quint32(centralSize + quint32(central.size())), endRecord.data() + 12);
    qToLittleEndian(quint32(centralAt + quint32(local.size())), endRecord.data() + 16);
    return zipImage.left(int(centralAt)) + local + zipImage.mid(int(centralAt), int(centralSize)) +
           central + endRecord;
}
