// The primitive forms of the change log: little-endian numbers without padding, short texts
// (uint8 count of GBK bytes) and long byte blocks (int32 count). Readers bound every count by the
// bytes left and throw XKQException on a short device; writers refuse a text outside GBK or too
// long for its count, so a count never disagrees with the bytes behind it.
#pragma once

#include "XKQStreamHelpers.h"

#include <QtEndian>

namespace changelogio {

template<class T>
void write(QIODevice *device, T value)
{
    uchar bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    writeExactly(device, reinterpret_cast<const char *>(bytes), sizeof(T));
}

template<class T>
T read(QIODevice *device)
{
    const QByteArray bytes = readExactly(device, sizeof(T));
    return qFromLittleEndian<T>(reinterpret_cast<const uchar *>(bytes.constData()));
}

void writeShortText(QIODevice *device, const QString &text);
QString readShortText(QIODevice *device);
void writeLongText(QIODevice *device, const QString &text);
QString readLongText(QIODevice *device);
void writeBlock(QIODevice *device, const QByteArray &bytes);
QByteArray readBlock(QIODevice *device);
// A count read from the device, refused when negative or above what 'minimumItemSize'-byte
// items in the bytes left could hold.
qint32 readCount(QIODevice *device, qint64 minimumItemSize);

} // namespace changelogio
