/*
 * Holds a ZIP archive as a list of entries that can be filled from memory, files or folders, read
 * from a device, written back and extracted. A full load scans from the front and sets up the
 * entries from their local records, then from the central directory. Reading the comment or the
 * names, or extracting from a device, first tries the end record of a seekable device at position
 * 0 and falls back to the full load. m_endRecord, m_comment and m_headerBytes carry results
 * between these steps. Entries are reference counted, and interface pointers given to callers
 * carry a reference.
 */
#include "CXKQZipFile.h"

#include "CXKQZipFileEntry.h"
#include "XKQDateTime.h"
#include "XKQException.h"
#include "XKQFormat.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

using namespace XKQZip;

namespace {

constexpr int maxEntries = 0xFFFF;

// The reference added here belongs to the caller, who must release it. A null entry comes back as
// null, which is how a failed search is reported.
IXKQZipFileEntry *handOut(CXKQZipFileEntry *entry)
{
    if (!entry)
        return nullptr;
    entry->AddRef();
    return entry->entryInterface();
}

[[noreturn]] void raiseOutside(const QString &name)
{
    raiseXKQException(
        formatArg(XKQ::tr("The entry %s would be extracted outside the target folder"), name,
                  QStringLiteral("%s")));
}

// The path an entry extracts to inside `root`; names that are absolute, carry a drive letter,
// climb with ".." or hold a NUL are refused, whatever the folder they would reach.
QString extractionTarget(const QString &root, const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Done before the tests so that ..\a is judged as ../a and \a as an absolute path.
    const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A NUL would cut the path where the file system sees it.
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        relative.contains(QChar(0)) || drive.match(relative).hasMatch() ||
        relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        raiseOutside(name);
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // The slash keeps the root /out from accepting /outside. A name that is a single dot passes
    // the tests above but cleans to the root itself and is refused here.
    if (!target.startsWith(root + QLatin1Char('/')))
        raiseOutside(name);
    return target;
}

// A folder inside the target reached through a symbolic link may lie elsewhere on disk.
void checkInside(const QString &canonicalRoot, const QString &folder, const QString &name)
{
    // Empty for a folder that does not exist, which fails both tests below, so the folder has to
    // be created before this call.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical != canonicalRoot && !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        raiseOutside(name);
}

// The folder with its missing parents; raises naming it with the system's reason.
void createFolder(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        raiseXKQException(
            formatArg(XKQ::tr("Could not create the folder %s"), path, QStringLiteral("%s")) +
            QStringLiteral(": ") + QString::fromLocal8Bit(error.message().c_str()));
}

void makeFolder(const QString &path, const QString &canonicalRoot, const QString &name)
{
    createFolder(path);
    checkInside(canonicalRoot, path, name);
}

// The targets of `names` inside `folder`, all checked before the folder is created.
QStringList extractionTargets(const QString &folder, const QStringList &names,
                              QString *canonicalRoot)
{
    // Absolute and cleaned of a trailing slash, as the prefix test in extractionTarget needs it.
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList targets;
    for (const QString &name : names)
        targets << extractionTarget(root, name);
    createFolder(root);
    *canonicalRoot = QFileInfo(root).canonicalFilePath();
    return targets;
}

void extractEntry(CXKQZipFileEntry *entry, const QString &target, const QString &canonicalRoot)
{
    // Either mark is enough: addFolder sets both, while other archives may have the trailing slash
    // alone.
    if (entry->externalAttributes() == folderAttributes ||
        entry->name().endsWith(QLatin1Char('/'))) {
        makeFolder(target, canonicalRoot, entry->name());
        return;
    }
    // An archive need not list a file's folder before the file, or at all.
    makeFolder(QFileInfo(target).absolutePath(), canonicalRoot, entry->name());
    const QFileInfo existing(target);
    // Tested apart from exists(), which follows the link: a link to a missing file would otherwise
    // count as a new file.
    if (existing.isSymLink())
        raiseOutside(entry->name());
    // An existing file is replaced whole or not at all; a new one (the usual case, an archive
    // opened into a fresh folder) is written directly: a flushed atomic replace per entry made
    // archives of many entries several times slower to open.
    if (existing.exists())
        entry->saveToFile(target);
    else
        entry->saveToNewFile(target);
}

// Entries are counted, so the smart pointer gives up its reference instead of deleting.
struct EntryReleaser
{
    void operator()(CXKQZipFileEntry *entry) const { entry->Release(); }
};
using EntryPtr = std::unique_ptr<CXKQZipFileEntry, EntryReleaser>;

// An entry outside the container's list, held by the caller alone.
EntryPtr newEntry(CXKQZipFile *owner)
{
    // detachEntries does not reach an entry outside m_entries, so the pointer must not outlive the
    // owner.
    auto *entry = new CXKQZipFileEntry(owner, QString(), 0, 0);
    entry->AddRef();
    return EntryPtr(entry);
}

} // namespace

CXKQZipFile::CXKQZipFile() = default;

CXKQZipFile::~CXKQZipFile()
{
    detachEntries();
}

// Entries still held elsewhere must not reach back to a container that is gone.
void CXKQZipFile::detachEntries()
{
    for (int i = 0; i < m_entries.count(); ++i)
        m_entries.item(i)->detachOwner();
}

HRESULT CXKQZipFile::DoQueryInterface(const IID &iid, void **out)
{
    if (out && iid == iidIXKQZipFile())
        return answerInterface(this, static_cast<IXKQZipFile *>(this), out);
    return GInterfaceObject::DoQueryInterface(iid, out);
}

IXKQZipFileEntry *CXKQZipFile::entryAt(int index)
{
    return handOut(m_entries.item(index));
}

void CXKQZipFile::setComment(const QString &comment)
{
    // Called for its check alone, before m_comment changes. It is the encoded size that counts,
    // since writeEndRecord stores that one in 16 bits.
    checkedLength16(encodeComment(comment).size());
    m_comment = comment;
}

void CXKQZipFile::setPassword(const QString &password)
{
    if (password.size() > maxPasswordLength)
        raiseZipError("Compression password longer than 80 characters");
    m_password = password;
}

void CXKQZipFile::setPasswordProvider(IXKQZipPasswordProvider *provider)
{
    m_passwordProvider = provider;
}

// The pointer returned is borrowed, without a reference for the caller; the methods that give out
// interfaces pass it through handOut. A name already in the list is accepted and gives a second
// entry.
CXKQZipFileEntry *CXKQZipFile::appendEntry(const QString &name, qint32 externalAttributes,
                                           double dateTime)
{
    auto *entry = new CXKQZipFileEntry(this, name, externalAttributes, dateTime);
    m_entries.add(entry);
    return entry;
}

IXKQZipFileEntry *CXKQZipFile::addEntryWithAttributes(const QString &name,
                                                      qint32 externalAttributes, double dateTime)
{
    return handOut(appendEntry(name, externalAttributes, dateTime));
}

IXKQZipFileEntry *CXKQZipFile::addEntry(const QString &name)
{
    return addEntryWithAttributes(name, 0, 0);
}

IXKQZipFileEntry *CXKQZipFile::addEntryFromBuffer(const QString &name, const char *data, int length)
{
    CXKQZipFileEntry *entry = appendEntry(name, 0, 0);
    // The bytes are copied, so the caller may free data afterwards. A negative length makes
    // QByteArray read data up to its terminating NUL.
    if (length != 0)
        entry->setData(QByteArray(data, length));
    return handOut(entry);
}

IXKQZipFileEntry *CXKQZipFile::addFile(const QString &name, const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return nullptr;
    CXKQZipFileEntry *entry = appendEntry(name, 0, dateTimeToDouble(info.lastModified()));
    entry->loadFromFile(fileName);
    return handOut(entry);
}

CXKQZipFileEntry *CXKQZipFile::addEntryObjectFromDevice(const QString &name, QIODevice *device)
{
    CXKQZipFileEntry *entry = appendEntry(name, 0, 0);
    entry->loadFromDevice(device);
    return entry;
}

IXKQZipFileEntry *CXKQZipFile::addEntryFromDevice(const QString &name, QIODevice *device)
{
    return handOut(addEntryObjectFromDevice(name, device));
}

// Returns the number of entries added, folders included. A folder holding a.txt and sub/b.txt,
// added recursively, gives a.txt, sub/ and sub/b.txt and returns 3. The reserved value is merely
// passed down.
int CXKQZipFile::addFolder(const QString &folder, const QString &baseFolder, bool recursive,
                           const QString &nameFilters, int reserved)
{
    QDir dir(folder);
    if (!dir.exists())
        raiseZipError("The directory %s does not exist", folder);
    const QDir base(baseFolder.isEmpty() ? folder : baseFolder);
    // Several patterns are parted by a bar, as in *.txt|*.xml. They apply to folder names as well,
    // since AllEntries lists folders under the same filters.
    if (!nameFilters.isEmpty())
        dir.setNameFilters(nameFilters.split(QLatin1Char('|')));
    // Symbolic links are left out: following them could pull in files from anywhere.
    const QFileInfoList infos = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                      QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                  QDir::Name | QDir::IgnoreCase);
    int count = 0;
    for (const QFileInfo &info : infos) {
        ++count;
        const QString relative = base.relativeFilePath(info.absoluteFilePath());
        if (info.isDir()) {
            appendEntry(relative + QLatin1Char('/'), folderAttributes,
                        dateTimeToDouble(QDateTime::currentDateTime()));
            if (recursive)
                count += addFolder(info.absoluteFilePath(), base.absolutePath(), recursive,
                                   nameFilters, reserved);
        } else {
            appendEntry(relative, 0, 0)->loadFromFile(info.absoluteFilePath());
        }
    }
    return count;
}

CXKQZipFileEntry *CXKQZipFile::findEntry(const QString &name)
{
    const int index = indexOfEntry(name);
    return index < 0 ? nullptr : m_entries.item(index);
}

IXKQZipFileEntry *CXKQZipFile::findEntryInterface(const QString &name)
{
    return handOut(findEntry(name));
}

int CXKQZipFile::indexOfEntry(const QString &name)
{
    // Searching from the end makes the latest of several entries with one name win. The comparison
    // respects case.
    for (int i = m_entries.count() - 1; i >= 0; --i) {
        if (m_entries.item(i)->name() == name)
            return i;
    }
    return -1;
}

// Detaching needs the list, so it comes first. m_comment and m_headerBytes stay; the loading
// methods reset the header bytes themselves.
void CXKQZipFile::clear()
{
    detachEntries();
    m_entries.clear();
}

void CXKQZipFile::removeAt(int index)
{
    if (index >= 0 && index < m_entries.count())
        m_entries.item(index)->detachOwner();
    m_entries.removeAt(index);
}

void CXKQZipFile::extractAll(const QString &folder, const QString &)
{
    QStringList names;
    for (int i = 0; i < m_entries.count(); ++i)
        names << m_entries.item(i)->name();
    QString canonicalRoot;
    // The targets are worked out before the first entry is written, so one refused name stops the
    // extraction before any file appears. They run in the same order as m_entries, which the loop
    // below relies on.
    const QStringList targets = extractionTargets(folder, names, &canonicalRoot);
    for (int i = 0; i < m_entries.count(); ++i)
        extractEntry(m_entries.item(i), targets.at(i), canonicalRoot);
}

QString CXKQZipFile::readComment(QIODevice *device)
{
    const qint64 start = device->pos();
    if (start == 0 && !device->isSequential() && readTailEndRecord(device) >= 0)
        return m_comment;
    // The failed shortcut may have moved the position, and the load starts from where the device
    // stands.
    device->seek(start);
    loadFromDevice(device);
    return m_comment;
}

QStringList CXKQZipFile::readEntryNames(QIODevice *device)
{
    QBuffer central;
    QVector<qint64> records;
    QStringList names;
    if (readDirectoryFromStart(device, central, &records, &names))
        return names;
    // The list of names is empty again here, since readDirectoryFromStart clears what a failed
    // attempt had gathered.
    loadFromDevice(device);
    for (int i = 0; i < m_entries.count(); ++i)
        names << m_entries.item(i)->name();
    clear();
    return names;
}

void CXKQZipFile::extractFromDevice(QIODevice *device, const QString &folder)
{
    QBuffer central;
    QVector<qint64> records;
    QStringList names;
    // The fallback holds the whole archive in memory; the route by the directory below holds the
    // central directory and one entry at a time.
    if (!readDirectoryFromStart(device, central, &records, &names)) {
        loadFromDevice(device);
        extractAll(folder, QString());
        clear();
        return;
    }
    QString canonicalRoot;
    const QStringList targets = extractionTargets(folder, names, &canonicalRoot);
    extractFromDirectory(device, central, records, targets, canonicalRoot);
}

// Only a container that starts the device has a directory to go by; otherwise (and when its
// directory does not describe the file) false, with the device back where it was.
bool CXKQZipFile::readDirectoryFromStart(QIODevice *device, QBuffer &central,
                                         QVector<qint64> *records, QStringList *names)
{
    clear();
    m_headerBytes.clear();
    const qint64 start = device->pos();
    if (start == 0 && !device->isSequential() && readDirectory(device, central, records, names))
        return true;
    // readDirectory may have failed halfway, with part of both lists filled.
    records->clear();
    names->clear();
    device->seek(start);
    return false;
}

// The position of the end record whose comment ends the device, read from the last bytes only
// (the record and the longest comment); -1 when there is none.
qint64 CXKQZipFile::readTailEndRecord(QIODevice *device)
{
    const qint64 size = device->size();
    // 0xFFFF is the longest comment a 16-bit length can state. A shorter device is read from its
    // start.
    const qint64 tailStart = size - qMin<qint64>(size, EndRecord::size + 0xFFFF);
    if (!device->seek(tailStart))
        return -1;
    QByteArray tail = readExactly(device, size - tailStart);
    QBuffer buffer(&tail);
    buffer.open(QIODevice::ReadOnly);
    char signature[4];
    qToLittleEndian(endSignature, signature);
    const QByteArray marker(signature, 4);
    // lastIndexOf takes -1 as the last position, so going on from a match at 0 would search the
    // same bytes again without end; the test for at > 0 stops there.
    for (int at = tail.lastIndexOf(marker); at >= 0;
         at = at > 0 ? tail.lastIndexOf(marker, at - 1) : -1) {
        if (at + EndRecord::size > tail.size())
            continue;
        buffer.seek(at + 4);
        const EndRecord record = EndRecord::read(&buffer);
        // The marker's bytes may also turn up inside the comment or in front of the record. The
        // match taken is the one whose comment ends with the device: with a comment of 10 bytes it
        // starts EndRecord::size + 10 bytes before the end.
        if (at + EndRecord::size + record.commentLength != tail.size())
            continue;
        m_endRecord = record;
        m_comment = decodeName(tail.mid(at + EndRecord::size, record.commentLength), false);
        return tailStart + at;
    }
    return -1;
}

// Reads the central directory the end record points to into `central`, with the position of
// each record and the entry names. False when the directory does not describe the device: it
// overlaps the end record, holds another number of records, or names a local header that is
// not there.
bool CXKQZipFile::readDirectory(QIODevice *device, QBuffer &central, QVector<qint64> *records,
                                QStringList *names)
{
    try {
        const qint64 endAt = readTailEndRecord(device);
        const qint64 centralStart = m_endRecord.centralOffset;
        // The offset was widened to 64 bits above, so the sum cannot wrap. When no end record was
        // found, the first test stops before older values in m_endRecord matter.
        if (endAt < 0 || centralStart + m_endRecord.centralSize > endAt ||
            !device->seek(centralStart))
            return false;
        central.setData(readExactly(device, m_endRecord.centralSize));
        central.open(QIODevice::ReadOnly);
        const EntryPtr entry = newEntry(this);
        for (int i = 0; i < m_endRecord.entries; ++i) {
            records->append(central.pos());
            central.seek(central.pos() + 4);
            entry->readCentralRecord(&central);
            names->append(entry->name());
            // The four signature bytes of the local header must lie in front of the central
            // directory.
            const qint64 localAt = entry->localHeaderOffset();
            if (localAt + 4 > centralStart || !device->seek(localAt) ||
                readUInt32(device) != localSignature)
                return false;
        }
        // Bytes left over mean that the directory holds more than the records the end record
        // counted.
        return central.atEnd();
    } catch (const XKQException &) {
        // A read that raises counts as a directory that does not fit, so that the caller can try
        // the full load.
        return false;
    }
}

// Each entry reads its local record and data from the device, then takes its central record,
// which names it (as when the whole container is read).
void CXKQZipFile::extractFromDirectory(QIODevice *device, QBuffer &central,
                                       const QVector<qint64> &records, const QStringList &targets,
                                       const QString &canonicalRoot)
{
    for (int i = 0; i < records.size(); ++i) {
        const EntryPtr entry = newEntry(this);
        central.seek(records.at(i) + 4);
        // This first reading is for the local header's offset. The record is read again below
        // because readLocalRecord sets up the entry from the local header in between.
        entry->readCentralRecord(&central);
        device->seek(entry->localHeaderOffset() + 4);
        entry->readLocalRecord(device);
        central.seek(records.at(i) + 4);
        entry->readCentralRecord(&central);
        extractEntry(entry.get(), targets.at(i), canonicalRoot);
    }
}

// The buffer must hold length bytes. Shorter data is padded with zeros and longer data cut: 5
// bytes read with length 8 leave the last 3 zero. An unknown name leaves the buffer untouched.
void CXKQZipFile::readEntry(const QString &name, char *buffer, int length)
{
    CXKQZipFileEntry *entry = findEntry(name);
    if (!entry || length <= 0)
        return;
    const QByteArray bytes = entry->data();
    std::memset(buffer, 0, size_t(length));
    std::memcpy(buffer, bytes.constData(), size_t(qMin(bytes.size(), length)));
}

void CXKQZipFile::extractEntryToDevice(const QString &name, QIODevice *device)
{
    if (CXKQZipFileEntry *entry = findEntry(name))
        entry->saveToDevice(device);
}

void CXKQZipFile::entryData(const QString &name, QByteArray &out)
{
    CXKQZipFileEntry *entry = findEntry(name);
    out = entry ? entry->data() : QByteArray();
}

void CXKQZipFile::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    openFileOrRaise(file, QIODevice::ReadOnly);
    loadFromDevice(&file);
}

void CXKQZipFile::saveToFile(const QString &fileName)
{
    QSaveFile file(fileName);
    openFileOrRaise(file, QIODevice::WriteOnly);
    // If this raises, the file is closed without a commit and QSaveFile leaves the old one in
    // place.
    saveToDevice(&file);
    if (!file.commit())
        raiseXKQException(
            formatArg(XKQ::tr("Could not save the file %s"), fileName, QStringLiteral("%s")));
}

// Reading walks the archive from the front: an optional header block, the local entries, the
// central directory (matched to the entries in order) and the end record, which must be there
// in full so that a cut archive is refused rather than read in part.
void CXKQZipFile::loadFromDevice(QIODevice *device)
{
    clear();
    m_headerBytes.clear();
    // Taken from the current position on, so positions in the steps below count from there and not
    // from the device's start.
    QByteArray archive = readExactly(device, remainingBytes(device));
    QBuffer buffer(&archive);
    buffer.open(QIODevice::ReadOnly);
    const qint64 entriesStart = readHeaderBlock(archive);
    const qint64 centralStart = readLocalEntries(buffer, entriesStart);
    readEndRecord(buffer, readCentralDirectory(buffer, centralStart));
}

qint64 CXKQZipFile::readHeaderBlock(const QByteArray &archive)
{
    qint64 scanFrom = 0;
    if (archive.startsWith(headerMagic) && archive.size() >= 8) {
        // The block is four magic bytes, a little-endian length and that many bytes. A length of
        // 20 in a longer archive fills m_headerBytes from bytes 8 to 27 and returns 28. Held in 64
        // bits, 8 + length cannot overflow.
        const qint64 length = qFromLittleEndian<qint32>(archive.constData() + 4);
        if (length >= 0 && 8 + length < archive.size()) {
            m_headerBytes = archive.mid(8, int(length));
            return 8 + length;
        }
        // The length does not fit the archive, so the search for the first signature goes on
        // behind these eight bytes.
        scanFrom = 8;
    }
    // An archive without entries starts with its end record.
    const qint64 first = findSignatureIn(archive, scanFrom, {localSignature, endSignature});
    if (first < 0)
        raiseZipError("Compressed file formats are illegal.We can not read file header "
                      "information");
    m_headerBytes = archive.left(int(first));
    return first;
}

qint64 CXKQZipFile::readLocalEntries(QBuffer &buffer, qint64 from)
{
    const QByteArray &archive = buffer.data();
    for (;;) {
        quint32 found = 0;
        const qint64 at = findSignatureIn(archive, from,
                                          {localSignature, centralSignature, endSignature}, &found);
        // Returning the archive's size makes the later searches start at the end and find nothing,
        // and readEndRecord then raises.
        if (at < 0)
            return archive.size();
        if (found != localSignature)
            return at;
        if (m_entries.count() >= maxEntries)
            raiseXKQException(XKQ::tr("The compressed file holds too many entries"));
        buffer.seek(at + 4);
        auto *entry = new CXKQZipFileEntry(this, QString(), 0, 0);
        // Added before it is read, so that the list already holds the entry if reading raises.
        m_entries.add(entry);
        entry->readLocalRecord(&buffer);
        // The next search starts behind the entry's data, so signature bytes within the data are
        // not taken for a record.
        entry->skipDataDescriptor(&buffer);
        from = buffer.pos();
    }
}

qint64 CXKQZipFile::readCentralDirectory(QBuffer &buffer, qint64 from)
{
    const QByteArray &archive = buffer.data();
    // The first central record goes to the first entry, the second to the second; names are not
    // compared.
    for (int index = 0;; ++index) {
        quint32 found = 0;
        const qint64 at = findSignatureIn(archive, from, {centralSignature, endSignature}, &found);
        if (at < 0 || found == endSignature)
            return at < 0 ? archive.size() : at;
        buffer.seek(at + 4);
        m_entries.item(index)->readCentralRecord(&buffer);
        from = buffer.pos();
    }
}

void CXKQZipFile::readEndRecord(QBuffer &buffer, qint64 from)
{
    const qint64 at = findSignatureIn(buffer.data(), from, {endSignature});
    if (at < 0)
        raiseXKQException(XKQ::tr("The compressed file is truncated or damaged"));
    buffer.seek(at + 4);
    m_endRecord = EndRecord::read(&buffer);
    m_comment = decodeName(readExactly(&buffer, m_endRecord.commentLength), false);
}

void CXKQZipFile::writeHeaderBlock(QIODevice *device)
{
    if (m_headerBytes.isEmpty())
        return;
    writeExactly(device, headerMagic, 4);
    writeInt32(device, m_headerBytes.size());
    writeExactly(device, m_headerBytes);
}

void CXKQZipFile::writeEndRecord(QIODevice *device, qint64 centralStart)
{
    const QByteArray comment = encodeComment(m_comment);
    m_endRecord = EndRecord();
    // The cast loses nothing, as saveToDevice has refused more than 65535 entries.
    m_endRecord.entriesOnDisk = m_endRecord.entries = quint16(m_entries.count());
    // Taken before the end record is written, while the position still marks the end of the
    // central directory.
    m_endRecord.centralSize = checkedLength32(device->pos() - centralStart);
    m_endRecord.centralOffset = checkedLength32(centralStart);
    m_endRecord.commentLength = checkedLength16(comment.size());
    m_endRecord.write(device);
    writeExactly(device, comment);
}

void CXKQZipFile::saveToDevice(QIODevice *device)
{
    if (m_entries.count() > maxEntries)
        raiseXKQException(XKQ::tr("The compressed file holds too many entries"));
    writeHeaderBlock(device);
    for (int i = 0; i < m_entries.count(); ++i) {
        m_entries.item(i)->writeLocalRecord(device);
        m_entries.item(i)->writeDataDescriptor(device);
    }
    // A central record holds the offset of its local header, so the directory is written after the
    // local records. Its own start is kept for the end record, which states both its offset and
    // its size.
    const qint64 centralStart = device->pos();
    for (int i = 0; i < m_entries.count(); ++i)
        m_entries.item(i)->writeCentralRecord(device);
    writeEndRecord(device, centralStart);
}
