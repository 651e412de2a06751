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
    const QByteArray bytes = readExactly(device, sizeof(T));
    return qFromLittleEndian<T>(bytes.constData());
}

template<typename T>
void writeValue(QIODevice *device, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    writeExactly(device, bytes, sizeof(T));
}

QByteArray encodeGbk(const QString &text)
{
    if (!fitsGbk(text))
        raiseXKQException(formatArg(xkqTr("The text \"%s\" has characters the GBK code page "
                                          "cannot hold"),
                                    text.left(40), QStringLiteral("%s")));
    return stringToGbk(text);
}

QString decodeGbk(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QString() : gbkCodec()->toUnicode(bytes);
}

} // namespace

void raiseForeignData()
{
    raiseXKQException(xkqTr("The stream holds no grid setting of this kind"));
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

int readCount(QIODevice *device, qint64 minItemBytes)
{
    const qint32 count = readI32(device);
    if (count < 0 || qint64(count) * qMax<qint64>(minItemBytes, 1) > remainingBytes(device))
        raiseForeignData();
    return count;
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
    const QByteArray bytes = encodeGbk(text);
    if (bytes.size() > 255)
        raiseXKQException(formatArg(xkqTr("The text \"%s\" is too long for a short string"),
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
