#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <initializer_list>

class QIODevice;

// The fixed parts of the ZIP records the container reads and writes (little-endian).
namespace XKQZip {

constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 descriptorSignature = 0x08074b50;
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr char headerMagic[] = "XKQ ";

constexpr quint16 flagEncrypted = 0x0001;
constexpr quint16 flagDescriptor = 0x0008;
constexpr quint16 flagUtf8Names = 0x0800;
constexpr quint16 methodStored = 0;
constexpr quint16 methodDeflate = 8;
constexpr qint32 folderAttributes = 16;
constexpr quint16 writerVersion = 20;

// The local file header after its signature (26 bytes); the central header repeats it.
struct LocalRecord
{
    static constexpr int size = 26;
    quint16 versionNeeded = 20;
    quint16 flags = 0;
    quint16 method = methodDeflate;
    quint16 time = 0;
    quint16 date = 0;
    quint32 crc32 = 0;
    quint32 compressedSize = 0;
    quint32 uncompressedSize = 0;
    quint16 nameLength = 0;
    quint16 extraLength = 0;

    void write(QIODevice *device) const;
    static LocalRecord read(QIODevice *device);
};

// The central directory header after its signature, without the local fields it repeats.
struct CentralRecord
{
    static constexpr int size = 46;
    quint16 versionMadeBy = writerVersion;
    LocalRecord local;
    quint16 commentLength = 0;
    quint16 diskStart = 0;
    quint16 internalAttributes = 0;
    quint32 externalAttributes = 0;
    quint32 localHeaderOffset = 0;

    void write(QIODevice *device) const;
    static CentralRecord read(QIODevice *device);
};

// The end of central directory record after its signature.
struct EndRecord
{
    static constexpr int size = 22;
    quint16 disk = 0;
    quint16 centralDisk = 0;
    quint16 entriesOnDisk = 0;
    quint16 entries = 0;
    quint32 centralSize = 0;
    quint32 centralOffset = 0;
    quint16 commentLength = 0;

    void write(QIODevice *device) const;
    static EndRecord read(QIODevice *device);
};

void writeUInt16(QIODevice *device, quint16 value);
void writeUInt32(QIODevice *device, quint32 value);
quint16 readUInt16(QIODevice *device);
quint32 readUInt32(QIODevice *device);

// The position of the first of `signatures` at or after `from`, or -1; `found` receives it.
qint64 findSignatureIn(const QByteArray &bytes, qint64 from,
                       std::initializer_list<quint32> signatures, quint32 *found = nullptr);
quint32 uint32At(const QByteArray &bytes, qint64 at);

// Names in GBK; a name that GBK cannot hold is written as UTF-8 and flagged.
QByteArray encodeName(const QString &name, bool *utf8);
QString decodeName(const QByteArray &bytes, bool utf8);
// Archive and file comments are GBK; their length field holds at most 65535 bytes.
QByteArray encodeComment(const QString &comment);
// A length that must fit a 16-bit field, or an error naming what is too long.
quint16 checkedLength16(qint64 length);
quint32 checkedLength32(qint64 length);
// Raises the translated message with `arg` in place of its %s or %d.
[[noreturn]] void raiseZipError(const char *text, const QString &arg = QString());
// Whether raw deflate data of this size can expand to `uncompressedSize` (at most 1032:1).
bool plausibleInflatedSize(qint64 compressedSize, qint64 uncompressedSize);

} // namespace XKQZip
