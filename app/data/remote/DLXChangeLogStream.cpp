/*
 * Frames texts and byte blocks with their counts, and takes each count from the encoded GBK bytes,
 * not from the QString's length. Long texts are blocks with GBK content, so they share the int32
 * framing and its bound on reading.
 */
#include "DLXChangeLogStream.h"

#include "XKQEncoding.h"
#include "XKQException.h"

#include <QCoreApplication>

namespace changelogio {

namespace {

QByteArray gbkBytes(const QString &text)
{
    if (!fitsGbk(text))
        raiseXKQException(QCoreApplication::translate("DLXChangelog",
                                                      "The text \"%1\" has characters outside GBK")
                              .arg(text.left(40)));
    return stringToGbk(text);
}

} // namespace

void writeShortText(QIODevice *device, const QString &text)
{
    const QByteArray bytes = gbkBytes(text);
    // The limit counts bytes: 128 Chinese characters of two bytes each make 256 and are refused,
    // while 255 ASCII letters pass. The check stands before the first write, so a refused text
    // leaves nothing on the device.
    if (bytes.size() > 255)
        raiseXKQException(QCoreApplication::translate(
                              "DLXChangelog", "The text \"%1\" is longer than 255 GBK bytes")
                              .arg(text.left(40)));
    write<quint8>(device, quint8(bytes.size()));
    writeExactly(device, bytes);
}

QString readShortText(QIODevice *device)
{
    const quint8 count = read<quint8>(device);
    return gbkToString(readExactly(device, count).constData(), count);
}

void writeLongText(QIODevice *device, const QString &text)
{
    writeBlock(device, gbkBytes(text));
}

QString readLongText(QIODevice *device)
{
    const QByteArray bytes = readBlock(device);
    return gbkToString(bytes.constData(), bytes.size());
}

void writeBlock(QIODevice *device, const QByteArray &bytes)
{
    write<qint32>(device, bytes.size());
    writeExactly(device, bytes);
}

QByteArray readBlock(QIODevice *device)
{
    return readExactly(device, readCount(device, 1));
}

qint32 readCount(QIODevice *device, qint64 minimumItemSize)
{
    const qint32 count = read<qint32>(device);
    // The product is taken in 64 bits, so a large count cannot wrap around the check. With 40
    // bytes left and 11-byte items, 3 passes (33) and 4 is refused (44).
    if (count < 0 || qint64(count) * minimumItemSize > remainingBytes(device))
        raiseXKQException(QCoreApplication::translate(
                              "DLXChangelog", "The change log names %1 items beyond its end")
                              .arg(count));
    return count;
}

} // namespace changelogio
