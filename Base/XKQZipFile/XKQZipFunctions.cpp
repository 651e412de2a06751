/*
 * Offers ZIP containers as plain functions: some hand a loaded container to the caller, others
 * create one, use it and drop it within the call. Objects that carry a reference sit in a
 * unique_ptr that calls Release, so an exception on the way does not leak them. The folder and
 * device conversions catch exceptions and answer false or 0, while the functions that open
 * containers or convert byte arrays let them through.
 */
#include "XKQZipFunctions.h"

#include "CXKQZipFile.h"
#include "XKQException.h"
#include "XKQStreamHelpers.h"
#include "XKQZipRecords.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <memory>

using namespace XKQZip;

namespace {

// The four signature bytes must fit in the window too, so a preamble can be at most 64 bytes long.
constexpr int recognitionWindow = 68;
const QString singleEntryName = QStringLiteral("=^0^=");

struct Releaser
{
    template<typename Counted>
    void operator()(Counted *object) const
    {
        object->Release();
    }
};
using ZipFilePtr = std::unique_ptr<IXKQZipFile, Releaser>;

ZipFilePtr newZipFile(const QString &password)
{
    return ZipFilePtr(createZipFile(password));
}

std::unique_ptr<CXKQZipFile, Releaser> newContainer()
{
    auto *file = new CXKQZipFile();
    // This is the reference that the returned holder releases.
    file->AddRef();
    return std::unique_ptr<CXKQZipFile, Releaser>(file);
}

// Runs `work`, turning any exception into false.
template<typename Work>
bool succeeds(Work work)
{
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

// Finds the local header a container file starts with, leaving the device just after it.
bool recognise(QIODevice *device)
{
    const QByteArray head = device->read(4);
    if (head.size() < 4)
        return false;
    if (qFromLittleEndian<quint32>(head.constData()) == localSignature)
        return true;
    if (head == headerMagic) {
        const qint64 length = readInt32(device);
        // The length counts from behind its own field: with a length of 2 the block takes 4 + 4 +
        // 2 bytes and the signature is expected at offset 10.
        device->seek(device->pos() + length);
        const QByteArray next = device->read(4);
        return next.size() == 4 && qFromLittleEndian<quint32>(next.constData()) == localSignature;
    }
    const QByteArray window = head + device->read(recognitionWindow - 4);
    // Cuts the window at its first zero byte, so a signature behind one is not found.
    const QByteArray text =
        window.left(window.indexOf('\0') < 0 ? window.size() : window.indexOf('\0'));
    char signature[4];
    qToLittleEndian(localSignature, signature);
    const int at = text.indexOf(QByteArray(signature, 4));
    if (at < 0)
        return false;
    // The window was read past the signature. `at` counts from the start of the file, where
    // reading began.
    device->seek(at + 4);
    return true;
}

bool recogniseFile(const QString &fileName, bool wantEncrypted)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool answer = false;
    succeeds([&] {
        answer = recognise(&file);
        if (answer && wantEncrypted) {
            // Skips the version field, so the next two bytes are the flags. They are
            // little-endian, which puts bit 0 in the first byte.
            file.seek(file.pos() + 2);
            answer = readExactly(&file, 2).at(0) & flagEncrypted;
        }
    });
    return answer;
}

QByteArray firstEntryData(IXKQZipFile *file)
{
    if (file->entryCount() == 0)
        return {};
    // Released also when reading throws (a wrong password).
    const std::unique_ptr<IXKQZipFileEntry, Releaser> entry(file->entryAt(0));
    return entry->data();
}

void addSingleEntry(IXKQZipFile *file, QIODevice *source)
{
    // The device may stand at its end after being written, and the entry has to take it from the
    // start.
    source->seek(0);
    file->addEntryFromDevice(singleEntryName, source)->Release();
}

} // namespace

IXKQZipFile *createZipFile(const QString &password)
{
    auto *file = new CXKQZipFile();
    file->AddRef();
    try {
        // A password that is too long raises here, and the new object must then be released before
        // the exception goes on.
        file->setPassword(password);
    } catch (...) {
        file->Release();
        throw;
    }
    return file->fileInterface();
}

bool isZipFile(const QString &fileName)
{
    return recogniseFile(fileName, false);
}

bool isEncryptedZipFile(const QString &fileName)
{
    return recogniseFile(fileName, true);
}

bool findSignature(QIODevice *device, quint32 signature, quint32 alternative)
{
    for (;;) {
        const qint64 at = device->pos();
        const QByteArray bytes = device->read(4);
        if (bytes.size() < 4)
            return false;
        const quint32 value = qFromLittleEndian<quint32>(bytes.constData());
        if (value == signature)
            return true;
        if (alternative != 0 && value == alternative) {
            device->seek(at);
            return false;
        }
        // Steps back to one byte after the last start, so a signature at an odd offset is found as
        // well.
        device->seek(at + 1);
    }
}

IXKQZipFile *openZipFile(const QString &fileName, const QString &password)
{
    ZipFilePtr file = newZipFile(password);
    file->loadFromFile(fileName);
    // Hands the reference to the caller. When loading raises, the holder still owns the container
    // and releases it.
    return file.release();
}

IXKQZipFile *openZipDevice(QIODevice *device, const QString &password)
{
    ZipFilePtr file = newZipFile(password);
    file->loadFromDevice(device);
    return file.release();
}

QString readZipComment(QIODevice *device)
{
    return newContainer()->readComment(device);
}

QStringList readZipEntryNames(QIODevice *device)
{
    return newContainer()->readEntryNames(device);
}

void extractZipDevice(QIODevice *device, const QString &folder)
{
    newContainer()->extractFromDevice(device, folder);
}

int zipFolder(const QString &fileName, const QString &folder, const QString &nameFilters)
{
    int count = 0;
    succeeds([&] {
        ZipFilePtr file = newZipFile(QString());
        file->addFolder(folder, QString(), true, nameFilters, 0);
        file->saveToFile(fileName);
        // Set last, so a failure in any step before it leaves the count at 0.
        count = file->entryCount();
    });
    return count;
}

int unzipToFolder(const QString &fileName, const QString &folder, const QString &filter)
{
    int count = 0;
    succeeds([&] {
        ZipFilePtr file = newZipFile(QString());
        file->loadFromFile(fileName);
        file->extractAll(folder, filter);
        count = file->entryCount();
    });
    return count;
}

QByteArray compressBytes(const QByteArray &bytes)
{
    ZipFilePtr file = newZipFile(QString());
    file->addEntryFromBuffer(singleEntryName, bytes.constData(), bytes.size())->Release();
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    file->saveToDevice(&image);
    return image.data();
}

QByteArray decompressBytes(const QByteArray &image)
{
    // QBuffer needs a non-const array to work on.
    QByteArray copy = image;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ZipFilePtr file = newZipFile(QString());
    file->loadFromDevice(&buffer);
    return firstEntryData(file.get());
}

bool compressDevice(QIODevice *device, const QString &password)
{
    return compressDeviceTo(device, device, password);
}

bool decompressDevice(QIODevice *device, const QString &password)
{
    return decompressDeviceTo(device, device, password);
}

bool compressDeviceTo(QIODevice *source, QIODevice *target, const QString &password)
{
    return succeeds([&] {
        ZipFilePtr file = newZipFile(password);
        // compressDevice passes one device as both source and target, so the source must be in the
        // container before the target is overwritten.
        addSingleEntry(file.get(), source);
        target->seek(0);
        file->saveToDevice(target);
    });
}

bool decompressDeviceTo(QIODevice *source, QIODevice *target, const QString &password)
{
    return succeeds([&] {
        ZipFilePtr file = newZipFile(password);
        source->seek(0);
        file->loadFromDevice(source);
        // The entry is unpacked in full before anything is written, so a wrong password leaves the
        // target's bytes as they were.
        const QByteArray bytes = firstEntryData(file.get());
        target->seek(0);
        writeExactly(target, bytes);
    });
}
