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

using namespace XKQZip;

namespace {

constexpr int maxEntries = 0xFFFF;

IXKQZipFileEntry *handOut(CXKQZipFileEntry *entry)
{
    if (!entry)
        return nullptr;
    entry->AddRef();
    return entry->entryInterface();
}

[[noreturn]] void raiseOutside(const QString &name)
{
    raiseXKQException(formatArg(xkqTr("The entry %s would be extracted outside the target folder"),
                                name, QStringLiteral("%s")));
}

// The path an entry extracts to inside `root`; names that are absolute, carry a drive letter,
// climb with ".." or hold a NUL are refused, whatever the folder they would reach.
QString extractionTarget(const QString &root, const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A NUL would cut the path where the file system sees it.
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        relative.contains(QChar(0)) || drive.match(relative).hasMatch() ||
        relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        raiseOutside(name);
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + relative);
    if (!target.startsWith(root + QLatin1Char('/')))
        raiseOutside(name);
    return target;
}

// A folder inside the target reached through a symbolic link may lie elsewhere on disk.
void checkInside(const QString &canonicalRoot, const QString &folder, const QString &name)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical != canonicalRoot && !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        raiseOutside(name);
}

void makeFolder(const QString &path, const QString &canonicalRoot, const QString &name)
{
    if (!QDir().mkpath(path))
        raiseXKQException(
            formatArg(xkqTr("Could not create the folder %s"), path, QStringLiteral("%s")));
    checkInside(canonicalRoot, path, name);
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

int CXKQZipFile::addFolder(const QString &folder, const QString &baseFolder, bool recursive,
                           const QString &nameFilters, int reserved)
{
    QDir dir(folder);
    if (!dir.exists())
        raiseZipError("The directory %s does not exist", folder);
    const QDir base(baseFolder.isEmpty() ? folder : baseFolder);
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
    for (int i = m_entries.count() - 1; i >= 0; --i) {
        if (m_entries.item(i)->name() == name)
            return i;
    }
    return -1;
}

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
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList targets;
    for (int i = 0; i < m_entries.count(); ++i)
        targets << extractionTarget(root, m_entries.item(i)->name());
    if (!QDir().mkpath(root))
        raiseXKQException(
            formatArg(xkqTr("Could not create the folder %s"), root, QStringLiteral("%s")));
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    for (int i = 0; i < m_entries.count(); ++i) {
        CXKQZipFileEntry *entry = m_entries.item(i);
        const QString &target = targets.at(i);
        if (entry->externalAttributes() == folderAttributes ||
            entry->name().endsWith(QLatin1Char('/'))) {
            makeFolder(target, canonicalRoot, entry->name());
        } else {
            makeFolder(QFileInfo(target).absolutePath(), canonicalRoot, entry->name());
            const QFileInfo existing(target);
            if (existing.isSymLink())
                raiseOutside(entry->name());
            // An existing file is replaced whole or not at all; a new one (the usual case, an
            // archive opened into a fresh folder) is written directly: a flushed atomic replace
            // per entry made archives of many entries several times slower to open.
            if (existing.exists())
                entry->saveToFile(target);
            else
                entry->saveToNewFile(target);
        }
    }
}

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
    saveToDevice(&file);
    if (!file.commit())
        raiseXKQException(
            formatArg(xkqTr("Could not save the file %s"), fileName, QStringLiteral("%s")));
}

// Reading walks the archive from the front: an optional header block, the local entries, the
// central directory (matched to the entries in order) and the end record, which must be there
// in full so that a cut archive is refused rather than read in part.
void CXKQZipFile::loadFromDevice(QIODevice *device)
{
    m_entries.clear();
    m_headerBytes.clear();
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
        const qint64 length = qFromLittleEndian<qint32>(archive.constData() + 4);
        if (length >= 0 && 8 + length < archive.size()) {
            m_headerBytes = archive.mid(8, int(length));
            return 8 + length;
        }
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
        if (at < 0)
            return archive.size();
        if (found != localSignature)
            return at;
        if (m_entries.count() >= maxEntries)
            raiseXKQException(xkqTr("The compressed file holds too many entries"));
        buffer.seek(at + 4);
        auto *entry = new CXKQZipFileEntry(this, QString(), 0, 0);
        m_entries.add(entry);
        entry->readLocalRecord(&buffer);
        entry->skipDataDescriptor(&buffer);
        from = buffer.pos();
    }
}

qint64 CXKQZipFile::readCentralDirectory(QBuffer &buffer, qint64 from)
{
    const QByteArray &archive = buffer.data();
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
        raiseXKQException(xkqTr("The compressed file is truncated or damaged"));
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
    m_endRecord.entriesOnDisk = m_endRecord.entries = quint16(m_entries.count());
    m_endRecord.centralSize = checkedLength32(device->pos() - centralStart);
    m_endRecord.centralOffset = checkedLength32(centralStart);
    m_endRecord.commentLength = checkedLength16(comment.size());
    m_endRecord.write(device);
    writeExactly(device, comment);
}

void CXKQZipFile::saveToDevice(QIODevice *device)
{
    if (m_entries.count() > maxEntries)
        raiseXKQException(xkqTr("The compressed file holds too many entries"));
    writeHeaderBlock(device);
    for (int i = 0; i < m_entries.count(); ++i) {
        m_entries.item(i)->writeLocalRecord(device);
        m_entries.item(i)->writeDataDescriptor(device);
    }
    const qint64 centralStart = device->pos();
    for (int i = 0; i < m_entries.count(); ++i)
        m_entries.item(i)->writeCentralRecord(device);
    writeEndRecord(device, centralStart);
}
