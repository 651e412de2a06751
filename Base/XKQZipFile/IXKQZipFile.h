#pragma once

#include "XKQCom.h"

#include <QByteArray>
#include <QString>

class QIODevice;
class IXKQZipFile;

XKQ_DECLARE_IID(iidIXKQZipFile, "{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}")
XKQ_DECLARE_IID(iidIXKQZipFileEntry, "{F96F15DA-C9CE-4466-B64F-06DE79642F30}")
XKQ_DECLARE_IID(iidIXKQZipPersistent, "{5090E978-509E-43F6-8C97-32B9A49B6E3B}")

// One entry of a ZIP container. Sizes, CRC-32 and date-time come from its local header.
class IXKQZipFileEntry : public IUnknown
{
public:
    virtual qint32 externalAttributes() = 0;
    virtual qint32 compressedSize() = 0;
    virtual quint32 crc32() = 0;
    // The uncompressed data, checked against the entry's CRC-32.
    virtual QByteArray data() = 0;
    virtual double dateTime() = 0;
    virtual bool isEncrypted() = 0;
    virtual QString name() = 0;
    // The owning container with one reference for the caller, or null.
    virtual IXKQZipFile *zipFile() = 0;
    virtual qint32 uncompressedSize() = 0;
    virtual void setExternalAttributes(qint32 attributes) = 0;
    virtual void setData(const QByteArray &bytes) = 0;
    virtual void setDateTime(double value) = 0;
    virtual void loadFromFile(const QString &fileName) = 0;
    virtual void saveToFile(const QString &fileName) = 0;
    virtual void loadFromDevice(QIODevice *device) = 0;
    virtual void saveToDevice(QIODevice *device) = 0;
    virtual void compressFromFile(const QString &fileName) = 0;
    virtual void decompressToFile(const QString &fileName) = 0;

protected:
    ~IXKQZipFileEntry() = default;
};

// How an entry reads and writes its records; used by the container's load and save.
class IXKQZipPersistent : public IUnknown
{
public:
    virtual void readCentralRecord(QIODevice *device) = 0;
    virtual void skipDataDescriptor(QIODevice *device) = 0;
    virtual void readLocalRecord(QIODevice *device) = 0;
    virtual void writeCentralRecord(QIODevice *device) = 0;
    virtual void writeDataDescriptor(QIODevice *device) = 0;
    virtual void writeLocalRecord(QIODevice *device) = 0;

protected:
    ~IXKQZipPersistent() = default;
};

// Asked for the password before an entry is decrypted; it may change the password given.
class IXKQZipPasswordProvider : public IUnknown
{
public:
    virtual void providePassword(IXKQZipFileEntry *entry, QString &password) = 0;

protected:
    ~IXKQZipPasswordProvider() = default;
};

// A ZIP container held entirely in memory. Entries returned carry one reference for the caller.
class IXKQZipFile : public IUnknown
{
public:
    virtual int entryCount() = 0;
    virtual QByteArray headerBytes() = 0;
    virtual QString comment() = 0;
    virtual IXKQZipFileEntry *entryAt(int index) = 0;
    virtual int compressionLevel() = 0;
    virtual QString password() = 0;
    virtual void setHeaderBytes(const QByteArray &bytes) = 0;
    virtual void setComment(const QString &comment) = 0;
    virtual void setCompressionLevel(int level) = 0;
    virtual void setPassword(const QString &password) = 0;
    virtual IXKQZipFileEntry *addEntry(const QString &name) = 0;
    virtual int addFolder(const QString &folder, const QString &baseFolder, bool recursive,
                          const QString &nameFilters, int reserved) = 0;
    virtual IXKQZipFileEntry *addEntryFromBuffer(const QString &name, const char *data,
                                                 int length) = 0;
    virtual IXKQZipFileEntry *addFile(const QString &name, const QString &fileName) = 0;
    virtual IXKQZipFileEntry *addEntryFromDevice(const QString &name, QIODevice *device) = 0;
    virtual int indexOfEntry(const QString &name) = 0;
    virtual void clear() = 0;
    virtual void removeAt(int index) = 0;
    // Entries whose names would land outside the folder are refused before anything is written.
    virtual void extractAll(const QString &folder, const QString &filter) = 0;
    virtual void readEntry(const QString &name, char *buffer, int length) = 0;
    virtual void extractEntryToDevice(const QString &name, QIODevice *device) = 0;
    virtual void entryData(const QString &name, QByteArray &out) = 0;
    virtual void loadFromFile(const QString &fileName) = 0;
    virtual void saveToFile(const QString &fileName) = 0;
    virtual void loadFromDevice(QIODevice *device) = 0;
    virtual void saveToDevice(QIODevice *device) = 0;
    virtual IXKQZipPasswordProvider *passwordProvider() = 0;
    virtual void setPasswordProvider(IXKQZipPasswordProvider *provider) = 0;

protected:
    ~IXKQZipFile() = default;
};
