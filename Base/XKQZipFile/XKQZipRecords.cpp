/*
 * Turns the fixed parts of ZIP records into little-endian bytes and back, and holds the helpers
 * for names, signatures and lengths. Fields go one by one through the integer functions, so the
 * order in each list is the order on the device and must be the same in write and read. Central
 * and end records write their own signature, the local record does not. Lengths should pass the
 * checked functions before they go into a narrower field.
 */
#include "XKQZipRecords.h"

#include "XKQEncoding.h"
#include "XKQException.h"
#include "XKQFormat.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QIODevice>
#include <QTextCodec>
#include <QtEndian>

namespace XKQZip {

namespace {

template<typename T>
void writeValue(QIODevice *device, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    writeExactly(device, bytes, sizeof(T));
}

template<typename T>
T readValue(QIODevice *device)
{
    // Reads through a byte array, so the value needs no alignment, and a short device is left to
    // readExactly to deal with.
    return qFromLittleEndian<T>(readExactly(device, sizeof(T)).constData());
}

} // namespace

void writeUInt16(QIODevice *device, quint16 value)
{
    writeValue(device, value);
}

void writeUInt32(QIODevice *device, quint32 value)
{
    writeValue(device, value);
}

quint16 readUInt16(QIODevice *device)
{
    return readValue<quint16>(device);
}

quint32 readUInt32(QIODevice *device)
{
    return readValue<quint32>(device);
}

// Writes 5 * 2 + 3 * 4 + 2 * 2 = 26 bytes. The signature is left to the caller because the central
// header embeds these same fields without it.
void LocalRecord::write(QIODevice *device) const
{
    for (quint16 v : {versionNeeded, flags, method, time, date})
        writeUInt16(device, v);
    for (quint32 v : {crc32, compressedSize, uncompressedSize})
        writeUInt32(device, v);
    writeUInt16(device, nameLength);
    writeUInt16(device, extraLength);
}

LocalRecord LocalRecord::read(QIODevice *device)
{
    LocalRecord r;
    for (quint16 *v : {&r.versionNeeded, &r.flags, &r.method, &r.time, &r.date})
        *v = readUInt16(device);
    for (quint32 *v : {&r.crc32, &r.compressedSize, &r.uncompressedSize})
        *v = readUInt32(device);
    r.nameLength = readUInt16(device);
    r.extraLength = readUInt16(device);
    return r;
}

void CentralRecord::write(QIODevice *device) const
{
    writeUInt32(device, centralSignature);
    writeUInt16(device, versionMadeBy);
    local.write(device);
    for (quint16 v : {commentLength, diskStart, internalAttributes})
        writeUInt16(device, v);
    writeUInt32(device, externalAttributes);
    writeUInt32(device, localHeaderOffset);
}

// Reads its signature itself, unlike the local and end records, whose callers must have consumed
// theirs.
CentralRecord CentralRecord::read(QIODevice *device)
{
    CentralRecord r;
    if (readUInt32(device) != centralSignature)
        raiseXKQException(XKQ::tr("Compressed data errors"));
    r.versionMadeBy = readUInt16(device);
    r.local = LocalRecord::read(device);
    for (quint16 *v : {&r.commentLength, &r.diskStart, &r.internalAttributes})
        *v = readUInt16(device);
    r.externalAttributes = readUInt32(device);
    r.localHeaderOffset = readUInt32(device);
    return r;
}

void EndRecord::write(QIODevice *device) const
{
    writeUInt32(device, endSignature);
    for (quint16 v : {disk, centralDisk, entriesOnDisk, entries})
        writeUInt16(device, v);
    writeUInt32(device, centralSize);
    writeUInt32(device, centralOffset);
    writeUInt16(device, commentLength);
}

// Expects the device just behind the signature and reads the remaining 18 of the 22 bytes. The
// comment that follows is left for the caller.
EndRecord EndRecord::read(QIODevice *device)
{
    EndRecord r;
    for (quint16 *v : {&r.disk, &r.centralDisk, &r.entriesOnDisk, &r.entries})
        *v = readUInt16(device);
    r.centralSize = readUInt32(device);
    r.centralOffset = readUInt32(device);
    r.commentLength = readUInt16(device);
    return r;
}

// Does no range check: the caller must make sure that at + 4 is within the array.
quint32 uint32At(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

qint64 findSignatureIn(const QByteArray &bytes, qint64 from,
                       std::initializer_list<quint32> signatures, quint32 *found)
{
    // Every signature starts with "PK": find those and test the four bytes there.
    for (qint64 at = bytes.indexOf("PK", int(from)); at >= 0 && at + 4 <= bytes.size();
         at = bytes.indexOf("PK", int(at + 1))) {
        // The loop condition has made sure that four bytes are left here, so a "PK" cut off by the
        // end of the array is never tested.
        const quint32 value = uint32At(bytes, at);
        for (const quint32 signature : signatures) {
            if (value == signature) {
                if (found)
                    *found = value;
                return at;
            }
        }
    }
    return -1;
}

QByteArray encodeName(const QString &name, bool *utf8)
{
    *utf8 = !fitsGbk(name);
    return *utf8 ? name.toUtf8() : stringToGbk(name);
}

QString decodeName(const QByteArray &bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : gbkCodec()->toUnicode(bytes);
}

QByteArray encodeComment(const QString &comment)
{
    return stringToGbk(comment);
}

quint16 checkedLength16(qint64 length)
{
    // 65535 passes and 65536 raises, where a plain cast would have stored 0.
    if (length < 0 || length > 0xFFFF)
        raiseXKQException(XKQ::tr("A name, comment or extra field is too long for the archive"));
    return quint16(length);
}

quint32 checkedLength32(qint64 length)
{
    if (length < 0 || length > qint64(0xFFFFFFFFu))
        raiseXKQException(XKQ::tr("The archive is too large"));
    return quint32(length);
}

void raiseZipError(const char *text, const QString &arg)
{
    const QString message = XKQ::tr(text);
    // The search runs on the translated text. A message with neither placeholder is raised
    // unchanged and `arg` is dropped.
    const QString placeholder =
        message.contains(QLatin1String("%s")) ? QStringLiteral("%s") : QStringLiteral("%d");
    raiseXKQException(message.contains(placeholder) ? formatArg(message, arg, placeholder)
                                                    : message);
}

bool plausibleInflatedSize(qint64 compressedSize, qint64 uncompressedSize)
{
    constexpr qint64 maxRatio = 1032;
    constexpr qint64 slack = 64;
    // The slack matters for tiny input: 2 bytes may claim up to 2 * 1032 + 64 = 2128. With sizes
    // from 32-bit fields the product fits easily in 64 bits.
    return uncompressedSize <= compressedSize * maxRatio + slack;
}

} // namespace XKQZip
