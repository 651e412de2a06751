/*
 * Holds one archive entry in memory: the local and central records, the raw and decoded name and
 * comment, the extra field, and the stored bytes exactly as they stand in the container. New
 * content is compressed, encrypted if the owner has a password, and then kept with its sizes and
 * CRC. Reading runs the other way: decrypt, inflate or take as is, then compare the CRC. The
 * central record carries a copy of the local one, so methods that change local fields copy them
 * across. When saving, the local record has to be written before the central one, because that
 * step notes the offset the central record stores.
 */
#include "CXKQZipFileEntry.h"

#include "CXKQZipFile.h"
#include "XKQDateTime.h"
#include "XKQException.h"
#include "XKQFormat.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"
#include "XKQZipCodec.h"
#include "XKQZipDecryptEngine.h"
#include "XKQZipEncryptEngine.h"

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QtEndian>

using namespace XKQZip;

namespace {

Q_LOGGING_CATEGORY(zipLog, "loftwise.zip")

constexpr int encryptionHeaderSize = 12;
// Four little-endian 32-bit values: signature, CRC, compressed size and uncompressed size.
constexpr int descriptorSize = 16;

// Also raised when a size does not match or the deflate data cannot be inflated, not just for a
// differing CRC.
const char *const crcError = "File %s CRC32 check error";
const char *const unknownMethod = "Unknown compression method %d";
const char *const wrongPassword = "Incorrect extraction password";
const char *const dataError = "Compressed data errors";
const char *const writeFileError = "Extracting data to a file error";
// Raw deflate of no bytes: one final empty fixed-Huffman block.
const QByteArray emptyDeflate("\x03\x00", 2);

// The whole content of a device without copying it when it is a memory buffer.
QByteArray deviceBytes(QIODevice *device)
{
    if (auto *buffer = qobject_cast<QBuffer *>(device))
        return buffer->data();
    // The caller reads on from its own position afterwards, so the position is put back after the
    // read from the start.
    const qint64 at = device->pos();
    device->seek(0);
    const QByteArray bytes = device->readAll();
    device->seek(at);
    return bytes;
}

} // namespace

// Without an owner the entry takes level 2 and counts as having no password.
CXKQZipFileEntry::CXKQZipFileEntry(CXKQZipFile *owner, const QString &name,
                                   qint32 externalAttributes, double dateTime)
    : m_owner(owner)
    , m_compressionLevel(owner ? owner->compressionLevel() : 2)
{
    bool utf8 = false;
    m_rawName = encodeName(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')), &utf8);
    if (utf8)
        m_local.flags |= flagUtf8Names;
    // The UTF-8 flag has to be set before this call, because the name is decoded according to it.
    setRawName(m_rawName);
    setDateTime(dateTime);
    m_local.nameLength = checkedLength16(m_rawName.size());
    m_central.externalAttributes = quint32(externalAttributes);
    // A new entry holds valid (empty) deflate data, so it is readable elsewhere before setData.
    replaceStoredData(emptyDeflate);
}

CXKQZipFileEntry::~CXKQZipFileEntry() = default;

HRESULT CXKQZipFileEntry::DoQueryInterface(const IID &iid, void **out)
{
    if (out && iid == iidIXKQZipFileEntry())
        return answerInterface(this, static_cast<IXKQZipFileEntry *>(this), out);
    if (out && iid == iidIXKQZipPersistent())
        return answerInterface(this, static_cast<IXKQZipPersistent *>(this), out);
    return GInterfaceObject::DoQueryInterface(iid, out);
}

// The flags in m_local choose the decoding, so they must be loaded before the name is set.
void CXKQZipFileEntry::setRawName(const QByteArray &bytes)
{
    m_rawName = bytes;
    m_name = decodeName(bytes, m_local.flags & flagUtf8Names);
}

qint32 CXKQZipFileEntry::externalAttributes()
{
    return qint32(m_central.externalAttributes);
}

qint32 CXKQZipFileEntry::compressedSize()
{
    return qint32(m_local.compressedSize);
}

quint32 CXKQZipFileEntry::crc32()
{
    return m_local.crc32;
}

qint32 CXKQZipFileEntry::uncompressedSize()
{
    return qint32(m_local.uncompressedSize);
}

bool CXKQZipFileEntry::isEncrypted()
{
    return m_local.flags & flagEncrypted;
}

double CXKQZipFileEntry::dateTime()
{
    // The date forms the high half and the time the low half: date 0x5821 and time 0x6000 give
    // 0x58216000.
    return dosDateTimeToValue(quint32(m_local.date) << 16 | m_local.time);
}

void CXKQZipFileEntry::setDateTime(double value)
{
    const quint32 dos = valueToDosDateTime(value);
    m_local.time = quint16(dos);
    m_local.date = quint16(dos >> 16);
    m_central.local = m_local;
}

IXKQZipFile *CXKQZipFileEntry::zipFile()
{
    if (!m_owner)
        return nullptr;
    // The reference is counted for the caller, who has to release it.
    m_owner->AddRef();
    return m_owner->fileInterface();
}

void CXKQZipFileEntry::setExternalAttributes(qint32 attributes)
{
    m_central.externalAttributes = quint32(attributes);
}

void CXKQZipFileEntry::setExtra(const QByteArray &extra)
{
    // The length is checked before the bytes are taken over, so an exception here leaves the old
    // extra field in place.
    m_local.extraLength = checkedLength16(extra.size());
    m_extra = extra;
}

void CXKQZipFileEntry::setComment(const QString &comment)
{
    // A file comment is encoded as the name is: UTF-8 under flag bit 11, GBK otherwise.
    m_rawComment = (m_local.flags & flagUtf8Names) ? comment.toUtf8() : encodeComment(comment);
    m_central.commentLength = checkedLength16(m_rawComment.size());
    m_comment = comment;
}

QString CXKQZipFileEntry::ownerPassword() const
{
    return m_owner ? m_owner->password() : QString();
}

bool CXKQZipFileEntry::hasPassword() const
{
    return !ownerPassword().isEmpty();
}

// Derives the level from the method and flag bits 1 and 2. Bit 2 is tested first, so deflate with
// flags 6 gives level 1, flags 2 give 3 and flags 0 give 2; any other method gives 4.
void CXKQZipFileEntry::refreshCompressionLevel()
{
    if (m_local.method != methodDeflate)
        m_compressionLevel = 4;
    else if (m_local.flags & 4)
        m_compressionLevel = 1;
    else
        m_compressionLevel = (m_local.flags & 2) ? 3 : 2;
}

// The byte the encryption header checks: from the DOS time when sizes follow in a descriptor.
quint32 CXKQZipFileEntry::checkValue() const
{
    // With a descriptor the CRC is not known when the header is written, so the time takes its
    // place: time 0x6B3A gives 0x6B3A0000, whose top byte is 0x6B.
    return (m_local.flags & flagDescriptor) ? quint32(m_local.time) << 16 : m_local.crc32;
}

// Puts a two-byte zlib header before the raw deflate data so that a zlib reader accepts it. No
// Adler-32 trailer is added, which is why the prefix variant of inflate is used. Flags 2 select
// index 1, giving the header 78 DA.
bool CXKQZipFileEntry::decompressZLibData(const QByteArray &compressed, int expectedSize,
                                          QByteArray *out)
{
    // The second zlib header byte by flag bits 1 and 2 (the level the writer chose).
    static const char levelBytes[] = {'\x9C', '\xDA', '\x5E', '\x01'};
    qCDebug(zipLog, "decompressZLibData: %d bytes in", compressed.size());
    QByteArray zlibData;
    zlibData.reserve(compressed.size() + 2);
    zlibData += '\x78';
    zlibData += levelBytes[(m_local.flags >> 1) & 3];
    zlibData += compressed;
    return inflateZlibPrefix(zlibData, expectedSize, out);
}

bool CXKQZipFileEntry::encryptBytes(const QByteArray &plain, QByteArray &out)
{
    XKQZipEncryptEngine engine;
    QByteArray encrypted = plain;
    // The header is made before the data is encrypted, with the same engine, since the key state
    // runs on from the header into the data.
    const QByteArray header = engine.makeHeader(ownerPassword(), checkValue());
    engine.encrypt(encrypted.data(), encrypted.size());
    // If the engine is not ready the output is the plain bytes and the result is false; storeBytes
    // then raises, so they are not kept as encrypted data.
    out = engine.isReady() ? header + encrypted : plain;
    return engine.isReady();
}

// Whether an entry is encrypted depends on the owner's password at this moment, and the flag is
// set or cleared to match the bytes returned. The caller must store those bytes together with the
// flag.
QByteArray CXKQZipFileEntry::storeBytes(const QByteArray &compressed)
{
    if (!hasPassword()) {
        m_local.flags &= ~flagEncrypted;
        return compressed;
    }
    QByteArray stored;
    if (!encryptBytes(compressed, stored))
        raiseZipError(dataError);
    m_local.flags |= flagEncrypted;
    return stored;
}

// The compressed size counts the stored bytes, including an encryption header: 100 deflated bytes
// behind a 12-byte header are recorded as 112. The copy into the central record comes last so that
// it picks up the new size and any flag changed before the call.
void CXKQZipFileEntry::replaceStoredData(const QByteArray &stored)
{
    m_local.compressedSize = checkedLength32(stored.size());
    m_storedData.reset();
    writeExactly(&m_storedData, stored);
    m_central.local = m_local;
}

// An unknown method raises before any field has changed, so the entry keeps its former content.
void CXKQZipFileEntry::setData(const QByteArray &bytes)
{
    QByteArray compressed;
    if (m_local.method == methodStored)
        compressed = bytes;
    else if (m_local.method == methodDeflate)
        compressed = rawDeflate(bytes);
    else
        raiseZipError(unknownMethod, QString::number(m_local.method));
    // The CRC must be set before storeBytes runs, because checkValue may put it into the
    // encryption header; with the old CRC the header would not match on reading.
    m_local.crc32 = crc32Of(bytes);
    m_local.uncompressedSize = checkedLength32(bytes.size());
    replaceStoredData(storeBytes(compressed));
}

QByteArray CXKQZipFileEntry::decryptedBytes()
{
    QByteArray stored = m_storedData.toByteArray();
    if (!isEncrypted())
        return stored;
    // The owner's password is the starting value, and a provider, if set, is handed the variable.
    // The length and empty checks therefore come after the provider.
    QString password = ownerPassword();
    if (m_owner && m_owner->passwordProvider())
        m_owner->passwordProvider()->providePassword(this, password);
    if (password.size() > CXKQZipFile::maxPasswordLength)
        raiseZipError("Compression password longer than 80 characters");
    // Data shorter than the 12-byte header cannot be checked at all and is reported like a wrong
    // password.
    if (password.isEmpty() || stored.size() < encryptionHeaderSize)
        raiseZipError(wrongPassword);
    XKQZipDecryptEngine engine;
    if (!engine.checkHeader(password, checkValue(), stored.left(encryptionHeaderSize)))
        raiseZipError(wrongPassword);
    // Only the bytes after the header are content: 112 stored bytes leave 100. They must go
    // through the engine that checked the header, as its keys have moved on past those 12 bytes.
    stored.remove(0, encryptionHeaderSize);
    engine.decrypt(stored.data(), stored.size());
    return stored;
}

void CXKQZipFileEntry::checkCrc(quint32 crc) const
{
    // This also catches a wrong password that slipped through the header: a one-byte check lets
    // about one in 256 pass.
    if (crc != m_local.crc32)
        raiseZipError(crcError, m_name);
}

QByteArray CXKQZipFileEntry::data()
{
    const QByteArray stored = decryptedBytes();
    QByteArray result;
    if (m_local.method == methodStored) {
        if (stored.size() != qint64(m_local.uncompressedSize))
            raiseZipError(crcError, m_name);
        result = stored;
    } else if (m_local.method == methodDeflate) {
        // The sizes may come from a loaded file, so an impossible ratio is refused before memory
        // is set aside for the result.
        if (!plausibleInflatedSize(stored.size(), m_local.uncompressedSize))
            raiseZipError(dataError);
        // A stored entry is in memory already; an inflated one would take a block of its size.
        if (m_local.uncompressedSize > maxEntryInMemory)
            raiseXKQException(formatArg(XKQ::tr("The entry %s is too large to be read into memory"),
                                        m_name, QStringLiteral("%s")));
        if (!rawInflate(stored, m_local.uncompressedSize, &result))
            raiseZipError(crcError, m_name);
    } else {
        raiseZipError(unknownMethod, QString::number(m_local.method));
    }
    checkCrc(crc32Of(result));
    return result;
}

// Inflated piece by piece into the target: only the stored (compressed) bytes are held, however
// large the entry is.
void CXKQZipFileEntry::writeDataTo(QIODevice *target)
{
    QByteArray stored = decryptedBytes();
    if (m_local.method == methodStored) {
        if (stored.size() != qint64(m_local.uncompressedSize))
            raiseZipError(crcError, m_name);
        // Stored data is checked before the first byte goes out, so a damaged stored entry leaves
        // the target untouched.
        checkCrc(crc32Of(stored));
        writeExactly(target, stored);
        return;
    }
    if (m_local.method != methodDeflate)
        raiseZipError(unknownMethod, QString::number(m_local.method));
    if (!plausibleInflatedSize(stored.size(), m_local.uncompressedSize))
        raiseZipError(dataError);
    QBuffer source(&stored);
    source.open(QIODevice::ReadOnly);
    quint32 crc = 0;
    const InflateResult inflated =
        rawInflateDevice(&source, target, m_local.uncompressedSize, &crc);
    // A failed write is told apart from bad data, so that a full disk is not reported as a damaged
    // entry.
    if (inflated == InflateResult::WriteFailed)
        raiseXKQException(XKQ::tr("Could not write to the stream"));
    if (inflated == InflateResult::BadData)
        raiseZipError(crcError, m_name);
    // The CRC of inflated data is known only at the end, when the target already has all the
    // bytes. On a mismatch the caller has to discard them, as saveToFile and saveToNewFile do.
    checkCrc(crc);
}

void CXKQZipFileEntry::loadFromDevice(QIODevice *device)
{
    if (!device)
        raiseZipError(dataError);
    setData(readExactly(device, remainingBytes(device)));
}

void CXKQZipFileEntry::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    openFileOrRaise(file, QIODevice::ReadOnly);
    loadFromDevice(&file);
}

void CXKQZipFileEntry::saveToDevice(QIODevice *device)
{
    writeDataTo(device);
}

void CXKQZipFileEntry::saveToFile(const QString &fileName)
{
    // QSaveFile replaces the target only on commit, so an exception on the way leaves an existing
    // file as it was.
    QSaveFile file(fileName);
    openFileOrRaise(file, QIODevice::WriteOnly);
    writeDataTo(&file);
    commitFileOrRaise(file);
}

void CXKQZipFileEntry::saveToNewFile(const QString &fileName)
{
    QFile file(fileName);
    // Opening stays outside the try block: if the file already exists, NewOnly makes the open
    // fail, and the cleanup below must not remove a file that was not created here.
    openFileOrRaise(file, QIODevice::WriteOnly | QIODevice::NewOnly);
    try {
        writeDataTo(&file);
        // Buffered bytes may fail to reach the disk only now; left to the destructor, that failure
        // would go unnoticed.
        if (!file.flush())
            raiseXKQException(XKQ::tr("Could not write to the stream"));
    } catch (...) {
        file.remove();
        throw;
    }
}

// Deflates straight from the file, so the uncompressed content is never held as a whole. Nothing
// here encrypts, hence the refusal when the owner has a password.
void CXKQZipFileEntry::compressFromFile(const QString &fileName)
{
    if (m_local.method != methodDeflate || hasPassword())
        raiseZipError("Algorithm can only be the ZLIB, and can not beencrypted, and is mainly "
                      "used for the compression of largefiles, and save memory");
    QFile file(fileName);
    openFileOrRaise(file, QIODevice::ReadOnly);
    quint32 crc = 0;
    qint64 size = 0;
    // Results are gathered in locals first, so a failed compression leaves the entry's fields and
    // stored data unchanged.
    GBlockMemoryStream compressed;
    if (!rawDeflateDevice(&file, &compressed, &crc, &size))
        raiseZipError(dataError);
    m_local.crc32 = crc;
    m_local.uncompressedSize = checkedLength32(size);
    m_local.compressedSize = checkedLength32(compressed.size());
    // The entry may have held encrypted data before; the new bytes are plain, and a leftover flag
    // would make reading ask for a password.
    m_local.flags &= ~flagEncrypted;
    compressed.seek(0);
    m_storedData.reset();
    copyStreamBytes(&compressed, &m_storedData, compressed.size());
    m_central.local = m_local;
}

// Inflates directly from the stored stream without a decryption step, so encrypted entries are
// refused. The file appears under its name only after the CRC matched and the commit succeeded.
void CXKQZipFileEntry::decompressToFile(const QString &fileName)
{
    if (m_local.method != methodDeflate || isEncrypted())
        raiseZipError("Decompress algorithm only is the ZLIB and can notbe encrypted, and is "
                      "mainly used for the compression of large files, and save memory");
    if (!plausibleInflatedSize(m_local.compressedSize, m_local.uncompressedSize))
        raiseZipError(dataError);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        raiseZipError(writeFileError);
    // Earlier reads or writes may have left the stream elsewhere, and inflating has to start at
    // its first byte.
    m_storedData.seek(0);
    quint32 crc = 0;
    const InflateResult inflated =
        rawInflateDevice(&m_storedData, &file, m_local.uncompressedSize, &crc);
    if (inflated == InflateResult::WriteFailed)
        raiseZipError(writeFileError);
    if (inflated == InflateResult::BadData)
        raiseZipError(crcError, m_name);
    checkCrc(crc);
    if (!file.commit())
        raiseZipError(writeFileError);
}

void CXKQZipFileEntry::readCentralRecord(QIODevice *device)
{
    // The caller has already read the four-byte signature, and the record is read from that
    // signature on. Name, extra field and comment follow it in this order.
    device->seek(device->pos() - 4);
    m_central = CentralRecord::read(device);
    const QByteArray rawName = readExactly(device, m_central.local.nameLength);
    // This replaces the extra field taken from the local record, so the central one is what a
    // later save writes to both places.
    m_extra = readExactly(device, m_central.local.extraLength);
    m_rawComment = readExactly(device, m_central.commentLength);
    m_comment = decodeName(m_rawComment, m_central.local.flags & flagUtf8Names);
    setRawName(rawName);
}

// Moves past a descriptor only if all 16 bytes are there and begin with the signature. Peeking
// consumes nothing, so otherwise the device stays where it was.
void CXKQZipFileEntry::skipDataDescriptor(QIODevice *device)
{
    if (!(m_local.flags & flagDescriptor))
        return;
    const QByteArray next = device->peek(descriptorSize);
    if (next.size() == descriptorSize &&
        qFromLittleEndian<quint32>(next.constData()) == descriptorSignature)
        device->seek(device->pos() + descriptorSize);
}

// Streamed entries give their sizes only in the data descriptor: the data end where a
// descriptor signature is followed by a compressed size equal to the bytes before it.
void CXKQZipFileEntry::readDataWithDescriptor(QIODevice *device)
{
    const QByteArray all = deviceBytes(device);
    const qint64 start = device->pos();
    char signature[4];
    qToLittleEndian(descriptorSignature, signature);
    const QByteArray marker(signature, 4);
    for (qint64 at = all.indexOf(marker, int(start)); at >= 0 && at + descriptorSize <= all.size();
         at = all.indexOf(marker, int(at + 1))) {
        const char *fields = all.constData() + at;
        // The signature bytes can occur by chance inside compressed data. With data starting at
        // 100, a marker at 350 counts only if its size field says 250; otherwise the search goes
        // on one byte later.
        if (qFromLittleEndian<quint32>(fields + 8) != quint32(at - start))
            continue;
        m_local.crc32 = qFromLittleEndian<quint32>(fields + 4);
        m_local.uncompressedSize = qFromLittleEndian<quint32>(fields + 12);
        // The device still stands at the start of the data, so this read leaves it on the
        // descriptor, which skipDataDescriptor can then pass.
        replaceStoredData(readExactly(device, at - start));
        return;
    }
    raiseXKQException(XKQ::tr("The compressed file is truncated or damaged"));
}

// Expects the device just past the local signature, unlike readCentralRecord, which steps back
// over its own.
void CXKQZipFileEntry::readLocalRecord(QIODevice *device)
{
    m_local = LocalRecord::read(device);
    const QByteArray rawName = readExactly(device, m_local.nameLength);
    m_extra = readExactly(device, m_local.extraLength);
    setRawName(rawName);
    // The search is needed only when the header gives no size. Entries written here carry their
    // size in the local header even with the descriptor flag, so they are read directly.
    if ((m_local.flags & flagDescriptor) && m_local.compressedSize == 0)
        readDataWithDescriptor(device);
    else
        replaceStoredData(readExactly(device, m_local.compressedSize));
    refreshCompressionLevel();
}

// What this writer stores needs version 2.0 to extract, whatever the loaded file said.
void CXKQZipFileEntry::writeLocalRecord(QIODevice *device)
{
    m_local.versionNeeded = writerVersion;
    m_local.nameLength = checkedLength16(m_rawName.size());
    m_local.extraLength = checkedLength16(m_extra.size());
    m_central.local = m_local;
    // The offset is that of the signature, so it has to be taken before anything is written.
    m_central.localHeaderOffset = checkedLength32(device->pos());
    writeUInt32(device, localSignature);
    m_local.write(device);
    writeExactly(device, m_rawName);
    writeExactly(device, m_extra);
    m_storedData.seek(0);
    copyStreamBytes(&m_storedData, device, m_storedData.size());
}

// A saved archive is a single-disk one made by this writer, whatever the loaded file held.
void CXKQZipFileEntry::writeCentralRecord(QIODevice *device)
{
    // Offset, sizes and flags were put into m_central by writeLocalRecord, which must have run for
    // this save. The external attributes are written as they are.
    m_central.versionMadeBy = writerVersion;
    m_central.diskStart = 0;
    m_central.internalAttributes = 0;
    m_central.commentLength = checkedLength16(m_rawComment.size());
    m_central.local.nameLength = checkedLength16(m_rawName.size());
    m_central.local.extraLength = checkedLength16(m_extra.size());
    m_central.write(device);
    writeExactly(device, m_rawName);
    writeExactly(device, m_extra);
    writeExactly(device, m_rawComment);
}

// Only deflated data is followed by a descriptor; a stored entry's local sizes suffice.
void CXKQZipFileEntry::writeDataDescriptor(QIODevice *device)
{
    if (!(m_local.flags & flagDescriptor) || m_local.method != methodDeflate)
        return;
    // The order matches the offsets readDataWithDescriptor uses: signature at 0, CRC at 4,
    // compressed size at 8 and uncompressed size at 12.
    for (quint32 v :
         {descriptorSignature, m_local.crc32, m_local.compressedSize, m_local.uncompressedSize})
        writeUInt32(device, v);
}
