/*
 * Turns integers, text, byte arrays, GUIDs and QVariants into little-endian fields on a QIODevice
 * and back, and copies data between devices and files. Writes end in writeExactly, which raises on
 * a short write; the checked readers end in readExactly, which compares the wanted count with the
 * remaining bytes before it allocates. Apart from the tag ahead of a variant, fields do not
 * describe their own form, so a reader must call the writer's counterpart with the same wide flag
 * and in the same order.
 */
#include "XKQStreamHelpers.h"

#include "XKQEncoding.h"
#include "XKQException.h"
#include "XKQFormat.h"
#include "XKQTr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <QUuid>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

// These numbers are stored in the stream ahead of each value, so changing one makes existing data
// misread. TagDoubleAlt is accepted as a double on reading but is not written by writeVariant. A
// new type needs a tag here and a case in both writeVariant and readVariant.
enum VariantTag : qint16 {
    TagInt = 1,
    TagDouble = 2,
    TagString = 3,
    TagBool = 4,
    TagDoubleAlt = 5,
    TagLongLong = 7,
    TagByteArray = 8,
    TagUuid = 9,
    TagULongLong = 10,
};

constexpr int copyPiece = 65536;
// QByteArray allocates a header and a terminating NUL along with its data, so the largest payload
// lies somewhat below INT_MAX.
constexpr qint64 maxByteArraySize = std::numeric_limits<int>::max() - 64;

[[noreturn]] void raiseTruncated()
{
    raiseXKQException(XKQ::tr("The stream ends before the data it announces"));
}

template<typename T>
T readLittleEndian(QIODevice *device)
{
    // The array starts zeroed so that a short read leaves the missing high bytes at 0: with only
    // the bytes 34 12 left, a qint32 comes out as 0x1234.
    uchar bytes[sizeof(T)] = {};
    device->read(reinterpret_cast<char *>(bytes), sizeof(T));
    return qFromLittleEndian<T>(bytes);
}

template<typename T>
T readExactLittleEndian(QIODevice *device)
{
    const QByteArray bytes = readExactly(device, sizeof(T));
    return qFromLittleEndian<T>(bytes.constData());
}

template<typename T>
void writeLittleEndian(QIODevice *device, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    writeExactly(device, bytes, sizeof(T));
}

// A length field read from a stream, checked against what the device still holds.
qint64 readLength(QIODevice *device, int unitSize)
{
    const qint32 count = readExactLittleEndian<qint32>(device);
    // Zero and negative counts both stand for an empty field, so callers get no negative length.
    if (count <= 0)
        return 0;
    // The product is formed in 64 bits, since 1,500,000,000 wide units make 3,000,000,000 bytes,
    // which overflows an int.
    if (qint64(count) * unitSize > remainingBytes(device))
        raiseTruncated();
    return count;
}

QString readWideUnits(QIODevice *device, qint64 count)
{
    // readExactly keeps the byte count below INT_MAX, which also makes the narrowing of count to
    // int lossless. The units are copied as they lie, without a byte swap.
    const QByteArray bytes = readExactly(device, count * 2);
    QString text(int(count), Qt::Uninitialized);
    std::memcpy(text.data(), bytes.constData(), size_t(bytes.size()));
    return text;
}

void writeWide(QIODevice *device, const QString &text)
{
    // The prefix counts UTF-16 units, not bytes: a text of 3 units gives the prefix 3 and 6 bytes
    // of data.
    writeInt32(device, text.size());
    writeExactly(device, reinterpret_cast<const char *>(text.utf16()), qint64(text.size()) * 2);
}

void copyPieces(QIODevice *source, QIODevice *target, qint64 count)
{
    // A block of 150,000 bytes moves as 65,536, 65,536 and 18,928 bytes, which bounds the memory
    // used. Pieces written before a failure remain in the target.
    while (count > 0) {
        const QByteArray piece = readExactly(source, qMin<qint64>(count, copyPiece));
        writeExactly(target, piece);
        count -= piece.size();
    }
}

} // namespace

qint32 readInt32(QIODevice *device)
{
    return readLittleEndian<qint32>(device);
}

qint64 readInt64(QIODevice *device)
{
    return readLittleEndian<qint64>(device);
}

quint32 readUInt32Value(QIODevice *device)
{
    return readLittleEndian<quint32>(device);
}

void writeInt32(QIODevice *device, qint32 value)
{
    writeLittleEndian(device, value);
}

void writeInt32Raw(QIODevice *device, qint32 value)
{
    writeInt32(device, value);
}

// Returns what read() reports, so a caller can tell a short read or an error (-1) from a full one
// (4).
qint64 readInt32To(QIODevice *device, int &out)
{
    char bytes[4] = {};
    const qint64 count = device->read(bytes, 4);
    out = qFromLittleEndian<qint32>(bytes);
    return count;
}

qint64 readInt32Raw(QIODevice *device, char *buffer)
{
    return device->read(buffer, 4);
}

qint64 remainingBytes(QIODevice *device)
{
    if (device->isSequential())
        return device->bytesAvailable();
    return qMax<qint64>(0, device->size() - device->pos());
}

QByteArray readExactly(QIODevice *device, qint64 count)
{
    if (count <= 0)
        return {};
    if (count > remainingBytes(device))
        raiseTruncated();
    // One byte array holds at most 2 GiB; a longer field cannot be held in memory at all.
    if (count > maxByteArraySize)
        raiseXKQException(XKQ::tr("The data is too large to be held in memory"));
    QByteArray bytes(int(count), Qt::Uninitialized);
    if (device->read(bytes.data(), count) != count)
        raiseTruncated();
    return bytes;
}

void writeExactly(QIODevice *device, const char *data, qint64 count)
{
    if (count > 0 && device->write(data, count) != count)
        raiseXKQException(XKQ::tr("Could not write to the stream"));
}

void writeString(QIODevice *device, const QString &text, bool wide)
{
    if (wide) {
        writeWide(device, text);
        return;
    }
    // The narrow form has a one-byte length, so the limit applies to GBK bytes and not to
    // characters: 127 Chinese characters take 254 bytes and fit, 128 take 256 and raise. The check
    // precedes the first write, so a refused text leaves the device as it was.
    const QByteArray bytes = stringToGbk(text);
    if (bytes.size() > 255)
        raiseXKQException(formatArg(XKQ::tr("The text \"%s\" is too long for a short string"),
                                    text.left(40), QStringLiteral("%s")));
    const char count = char(uchar(bytes.size()));
    writeExactly(device, &count, 1);
    writeExactly(device, bytes);
}

void readString(QIODevice *device, QString &out, bool wide)
{
    if (wide) {
        out = readWideUnits(device, readLength(device, 2));
        return;
    }
    const uchar count = uchar(readExactly(device, 1).at(0));
    out = gbkCodec()->toUnicode(readExactly(device, count));
}

QString readStringValue(QIODevice *device, bool wide)
{
    QString text;
    readString(device, text, wide);
    return text;
}

// Differs from writeString only in the narrow form, where a 4-byte length replaces the single byte
// and lifts the 255-byte limit.
void writeLongString(QIODevice *device, const QString &text, bool wide)
{
    if (wide) {
        writeWide(device, text);
        return;
    }
    writeByteArray(device, stringToGbk(text));
}

void readLongString(QIODevice *device, QString &out, bool wide)
{
    if (wide) {
        out = readWideUnits(device, readLength(device, 2));
        return;
    }
    out = gbkCodec()->toUnicode(readExactly(device, readLength(device, 1)));
}

QString readLongStringValue(QIODevice *device, bool wide)
{
    QString text;
    readLongString(device, text, wide);
    return text;
}

void writeByteArray(QIODevice *device, const QByteArray &bytes)
{
    writeBytesWithLength(device, bytes.constData(), bytes.size());
}

void writeBytesWithLength(QIODevice *device, const char *data, int length)
{
    writeInt32(device, length);
    writeExactly(device, data, length);
}

void writeCountedBytes(QIODevice *device, const char *data, int length, bool wide)
{
    // length is in bytes, but the prefix counts units when wide: 10 bytes get the prefix 5, which
    // readLongString with wide set takes as 5 units.
    writeInt32(device, wide ? length / 2 : length);
    writeExactly(device, data, length);
}

QByteArray readByteArray(QIODevice *device)
{
    return readExactly(device, readLength(device, 1));
}

QByteArray guidToText(const GUID &guid)
{
    const QUuid uuid(guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                     guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                     guid.Data4[7]);
    return uuid.toByteArray();
}

GUID guidFromText(const QByteArray &text)
{
    return guidFromString(text.constData());
}

void writeGuid(QIODevice *device, const GUID &guid)
{
    // The GUID travels as text: QUuid writes it with braces and hyphens in 38 characters, so the
    // field takes 42 bytes with its length.
    writeByteArray(device, guidToText(guid));
}

void readGuid(QIODevice *device, GUID &out)
{
    out = guidFromText(readByteArray(device));
}

GUID readGuidValue(QIODevice *device)
{
    GUID guid{};
    readGuid(device, guid);
    return guid;
}

void writeVariant(QIODevice *device, const QVariant &value)
{
    const auto tag = [device](VariantTag t) { writeLittleEndian<qint16>(device, t); };
    switch (int(value.type())) {
    case QMetaType::Int:
        tag(TagInt);
        writeInt32(device, value.toInt());
        break;
    case QMetaType::Double:
        tag(TagDouble);
        writeLittleEndian(device, value.toDouble());
        break;
    case QMetaType::QString:
        tag(TagString);
        // Text uses the narrow short form, so more than 255 GBK bytes raise, at which point the
        // tag has already been written.
        writeString(device, value.toString(), false);
        break;
    case QMetaType::Bool:
        tag(TagBool);
        writeLittleEndian<quint8>(device, value.toBool() ? 1 : 0);
        break;
    case QMetaType::LongLong:
        tag(TagLongLong);
        writeLittleEndian<qint64>(device, value.toLongLong());
        break;
    case QMetaType::QByteArray:
        tag(TagByteArray);
        writeByteArray(device, value.toByteArray());
        break;
    case QMetaType::QUuid:
        tag(TagUuid);
        writeByteArray(device, value.toUuid().toByteArray());
        break;
    case QMetaType::ULongLong:
        tag(TagULongLong);
        writeLittleEndian<quint64>(device, value.toULongLong());
        break;
    default:
        break;
    }
}

void readVariant(QIODevice *device, QVariant &value)
{
    switch (readExactLittleEndian<qint16>(device)) {
    case TagInt:
        value = readExactLittleEndian<qint32>(device);
        break;
    case TagDouble:
    case TagDoubleAlt:
        value = readExactLittleEndian<double>(device);
        break;
    case TagString:
        value = readStringValue(device, false);
        break;
    case TagBool:
        value = readExactLittleEndian<quint8>(device) != 0;
        break;
    case TagLongLong:
        value = readExactLittleEndian<qint64>(device);
        break;
    case TagByteArray:
        value = readByteArray(device);
        break;
    case TagUuid:
        value = QUuid(readByteArray(device));
        break;
    case TagULongLong:
        value = readExactLittleEndian<quint64>(device);
        break;
    default:
        break;
    }
}

QVariant readVariantValue(QIODevice *device)
{
    QVariant value;
    readVariant(device, value);
    return value;
}

void copyStreamBytes(QIODevice *source, QIODevice *target, qint64 count)
{
    copyPieces(source, target, count);
}

int copyLengthPrefixedBlock(QIODevice *source, QIODevice *target)
{
    // The length is consumed but not passed on; the target receives only the data. A negative
    // count raises here, where readLength would take it as empty.
    const qint32 count = readExactLittleEndian<qint32>(source);
    if (count < 0)
        raiseTruncated();
    copyPieces(source, target, count);
    return count;
}

void copyDevice(QIODevice *source, QIODevice *target)
{
    // The source is rewound, while the target is written from its current position.
    source->seek(0);
    copyPieces(source, target, source->size());
}

void appendDevice(QIODevice *target, QIODevice *source)
{
    // A source opened here stays open on return. One that was already open contributes only what
    // follows its current position.
    if (!source->isOpen() && !source->open(QIODevice::ReadOnly))
        raiseXKQException(XKQ::tr("Could not open the stream for reading"));
    copyPieces(source, target, remainingBytes(source));
}

void loadDeviceFromFile(QIODevice *target, const QString &fileName)
{
    QFile file(fileName);
    // A missing file leaves the target unchanged without an error; one that exists but cannot be
    // opened raises in appendDevice.
    if (file.exists())
        appendDevice(target, &file);
}

void saveDeviceToFile(QIODevice *device, const QString &fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    openFileOrRaise(file, QIODevice::WriteOnly);
    // If copying raises, the commit is skipped and QSaveFile's destructor discards the temporary
    // file.
    copyDevice(device, &file);
    commitFileOrRaise(file);
}

void openFileOrRaise(QFileDevice &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        raiseXKQException(formatArg(XKQ::tr("Could not open the file %s"), file.fileName(),
                                    QStringLiteral("%s")));
}

void commitFileOrRaise(QSaveFile &file)
{
    if (!file.commit())
        raiseXKQException(formatArg(XKQ::tr("Could not save the file %s"), file.fileName(),
                                    QStringLiteral("%s")));
}
