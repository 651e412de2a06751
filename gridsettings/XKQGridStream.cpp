/*
 * Moves the numbers and texts of a grid setting between memory and a QIODevice. Numbers go through
 * readValue and writeValue, which fix the byte order, and texts go through the GBK helpers with
 * their byte length in front. Counts are compared with the bytes left before a caller loops over
 * them. A read that raises does not move the device back.
 */
#include "XKQGridStream.h"

#include "XKQEncoding.h"
#include "XKQException.h"
#include "XKQFormat.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QIODevice>
#include <QTextCodec>
#include <QtEndian>

namespace XKQGridStream {

namespace {

template<typename T>
T readValue(QIODevice *device)
{
    // The bytes 2A 01 00 00 read as qint32 give 298 on a host of either byte order. The size is
    // cast to qint64 so that the -1 of a failed read compares as a signed number and raises like a
    // short read.
    char bytes[sizeof(T)];
    if (device->read(bytes, sizeof(T)) != qint64(sizeof(T)))
        raiseXKQException(XKQ::tr("The stream ends before the data it announces"));
    return qFromLittleEndian<T>(bytes);
}

bool isAscii(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char ch : bytes) {
        // Plain char may be signed: without the cast a GBK byte such as 0xB0 would count as -80
        // and pass for ASCII.
        if (uchar(ch) >= 0x80)
            return false;
    }
    return true;
}

template<typename T>
void writeValue(QIODevice *device, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    writeExactly(device, bytes, sizeof(T));
}

// The last text through the codec in each direction: layouts repeat a few texts (the default
// font name above all) in every cell, and a codec call costs far more than a comparison.
struct CodecCache
{
    QString text;
    QByteArray bytes;
};

// GBK holds ASCII as it is; only other text goes through the codec.
QByteArray encodeGbk(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    // One cache for each thread, so no lock is needed. It starts out empty, but an empty text has
    // already returned as ASCII and cannot match it by accident.
    thread_local CodecCache cache;
    if (text == cache.text)
        return cache.bytes;
    // The state counts the characters the codec could not convert. The cache is filled only after
    // that check, so a refused text raises again on the next call.
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = gbkCodec()->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0)
        raiseXKQException(formatArg(XKQ::tr("The text \"%s\" has characters the GBK code page "
                                            "cannot hold"),
                                    text.left(40), QStringLiteral("%s")));
    cache = {text, bytes};
    return bytes;
}

QString decodeGbk(const QByteArray &bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    thread_local CodecCache cache;
    if (bytes == cache.bytes)
        return cache.text;
    cache = {gbkCodec()->toUnicode(bytes), bytes};
    return cache.text;
}

} // namespace

void raiseForeignData()
{
    raiseXKQException(XKQ::tr("The stream holds no grid setting of this kind"));
}

quint8 readByte(QIODevice *device)
{
    return readValue<quint8>(device);
}

bool readBool(QIODevice *device)
{
    return readByte(device) != 0;
}

qint16 readI16(QIODevice *device)
{
    return readValue<qint16>(device);
}

qint32 readI32(QIODevice *device)
{
    return readValue<qint32>(device);
}

quint32 readColor(QIODevice *device)
{
    return readValue<quint32>(device);
}

QString readShortText(QIODevice *device)
{
    return decodeGbk(readExactly(device, readByte(device)));
}

QString readLongText(QIODevice *device)
{
    const qint32 count = readI32(device);
    if (count < 0)
        raiseForeignData();
    return decodeGbk(readExactly(device, count));
}

namespace {

// A count whose items could not fit in the bytes left is foreign data.
qint32 readBoundedCount(QIODevice *device, qint64 minItemBytes)
{
    const qint32 count = readI32(device);
    // The product is taken in 64 bits, so a large count cannot wrap: 10 items of at least 75 bytes
    // need 750 bytes left. A negative count passes here, and the callers then choose between
    // raising and an empty list.
    if (qint64(count) * qMax<qint64>(minItemBytes, 1) > remainingBytes(device))
        raiseForeignData();
    return count;
}

} // namespace

int readCount(QIODevice *device, qint64 minItemBytes)
{
    const qint32 count = readBoundedCount(device, minItemBytes);
    if (count < 0)
        raiseForeignData();
    return count;
}

int readListCount(QIODevice *device, qint64 minItemBytes)
{
    return qMax(readBoundedCount(device, minItemBytes), 0);
}

void writeByte(QIODevice *device, quint8 value)
{
    writeValue(device, value);
}

void writeBool(QIODevice *device, bool value)
{
    writeByte(device, value ? 1 : 0);
}

void writeI16(QIODevice *device, qint16 value)
{
    writeValue(device, value);
}

void writeI32(QIODevice *device, qint32 value)
{
    writeValue(device, value);
}

void writeColor(QIODevice *device, quint32 value)
{
    writeValue(device, value);
}

void writeShortText(QIODevice *device, const QString &text)
{
    // The limit applies to encoded bytes, not characters: 127 Chinese characters take 254 bytes
    // and fit, 128 take 256 and raise. The check comes before the length byte, so a refused text
    // leaves the device untouched.
    const QByteArray bytes = encodeGbk(text);
    if (bytes.size() > 255)
        raiseXKQException(formatArg(XKQ::tr("The text \"%s\" is too long for a short string"),
                                    text.left(40), QStringLiteral("%s")));
    writeByte(device, quint8(bytes.size()));
    writeExactly(device, bytes);
}

void writeLongText(QIODevice *device, const QString &text)
{
    const QByteArray bytes = encodeGbk(text);
    writeI32(device, bytes.size());
    writeExactly(device, bytes);
}

} // namespace XKQGridStream
