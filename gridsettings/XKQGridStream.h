// The field forms of the grid setting stream: little-endian numbers, short (one length byte) and
// long (int32 byte count) GBK texts. Readers raise XKQException when the stream ends early or
// holds a value no writer produces; writers raise for a text GBK cannot hold or that is too long
// for its length field, so nothing is ever written as "?" or cut.
#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

namespace XKQGridStream {

quint8 readByte(QIODevice *device);
bool readBool(QIODevice *device);
qint16 readI16(QIODevice *device);
qint32 readI32(QIODevice *device);
quint32 readColor(QIODevice *device);
QString readShortText(QIODevice *device);
QString readLongText(QIODevice *device);
// A count of items that each take at least minItemBytes: a negative count, or one the bytes left
// cannot hold, raises.
int readCount(QIODevice *device, qint64 minItemBytes);
// The count of a list where zero or less means an empty list: a negative count reads as 0, a
// count the bytes left cannot hold raises.
int readListCount(QIODevice *device, qint64 minItemBytes);

void writeByte(QIODevice *device, quint8 value);
void writeBool(QIODevice *device, bool value);
void writeI16(QIODevice *device, qint16 value);
void writeI32(QIODevice *device, qint32 value);
void writeColor(QIODevice *device, quint32 value);
void writeShortText(QIODevice *device, const QString &text);
void writeLongText(QIODevice *device, const QString &text);

[[noreturn]] void raiseForeignData();

} // namespace XKQGridStream

// The fewest bytes the blocks of the stream form can take, for bounding counts.
namespace XKQGridStreamSize {
constexpr qint64 cellFormat = 42;
constexpr qint64 fieldSetting = 28 + cellFormat;
constexpr qint64 expandCell = 5 + cellFormat;
} // namespace XKQGridStreamSize
