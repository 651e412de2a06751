#pragma once

#include <QByteArray>
#include <QtGlobal>

class QBuffer;
class QIODevice;

// CRC-32 (ISO 3309, as ZIP and zlib use it) and deflate/inflate through zlib.

quint32 updateCrc32(quint8 byte, quint32 crc);
quint32 crc32Of(const QByteArray &bytes);
// Covers the whole device from position 0; the device is left at its end.
quint32 crc32OfDevice(QIODevice *device);

// zlib-format compression of the source's whole content; null for a null source.
QBuffer *deflateToMemory(QIODevice *source);
// Inflates zlib-format data into a block stream positioned at 0; null for a null source.
QIODevice *inflateToBlockStream(QIODevice *source);
void deflateDevice(QIODevice *source, QIODevice *target);

// Raw deflate (RFC 1951) as ZIP entries store it. Empty input gives the two-byte empty
// stream, since other readers refuse a deflated entry without data.
QByteArray rawDeflate(const QByteArray &plain);
// Inflates raw deflate data that must expand to exactly `expectedSize` bytes. Inflation stops as
// soon as the output would pass that size, so a deflate bomb never gets further than that.
bool rawInflate(const QByteArray &compressed, qint64 expectedSize, QByteArray *out);

// Inflates zlib-format data whose Adler-32 trailer may be missing, keeping at most the first
// `size` bytes; true when `out` then holds exactly `size` bytes, else `out` is emptied.
bool inflateZlibPrefix(const QByteArray &zlibData, qint64 size, QByteArray *out);
// Streams a whole source into raw deflate data on the target, in pieces of 32768 bytes,
// computing the CRC-32 and size of the source on the way.
bool rawDeflateDevice(QIODevice *source, QIODevice *target, quint32 *crc, qint64 *size);
// How streaming inflation ended: a target that refuses bytes is told apart from data that do
// not inflate to the expected size.
enum class InflateResult { Complete, BadData, WriteFailed };
// Streams raw deflate data from the source into the target, stopping as soon as the output
// would pass `expectedSize` or the target refuses a piece; the CRC-32 of what was inflated is
// returned in `crc`.
InflateResult rawInflateDevice(QIODevice *source, QIODevice *target, qint64 expectedSize,
                               quint32 *crc);
