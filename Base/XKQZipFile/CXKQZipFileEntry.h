#pragma once

#include "GBlockMemoryStream.h"
#include "GInterfaceObject.h"
#include "IXKQZipFile.h"
#include "XKQZipRecords.h"

class CXKQZipFile;

// One entry of a ZIP container: its records, name, extra field, comment and the bytes stored in
// the file (compressed, and encrypted when the container has a password).
class CXKQZipFileEntry : public GInterfaceObject, public IXKQZipFileEntry, public IXKQZipPersistent
{
public:
    // The most data() inflates into one block; larger entries are written out piece by piece
    // (saveToFile, saveToDevice, extraction).
    static constexpr quint32 maxEntryInMemory = 256u << 20;

    CXKQZipFileEntry(CXKQZipFile *owner, const QString &name, qint32 externalAttributes,
                     double dateTime);
    ~CXKQZipFileEntry() override;

    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)

    IXKQZipFileEntry *entryInterface() { return this; }

    qint32 externalAttributes() override;
    qint32 compressedSize() override;
    quint32 crc32() override;
    // Refuses a deflated entry larger than maxEntryInMemory.
    QByteArray data() override;
    double dateTime() override;
    bool isEncrypted() override;
    QString name() override { return m_name; }
    IXKQZipFile *zipFile() override;
    qint32 uncompressedSize() override;
    void setExternalAttributes(qint32 attributes) override;
    void setData(const QByteArray &bytes) override;
    void setDateTime(double value) override;
    void loadFromFile(const QString &fileName) override;
    // Replaces the file with the whole, checked data only.
    void saveToFile(const QString &fileName) override;
    // Writes a file that must not exist yet, without the disk flush of an atomic replace; a
    // failed write removes it again.
    void saveToNewFile(const QString &fileName);
    void loadFromDevice(QIODevice *device) override;
    // The device gets the data piece by piece, so it may hold a part of a damaged entry's.
    void saveToDevice(QIODevice *device) override;
    void compressFromFile(const QString &fileName) override;
    void decompressToFile(const QString &fileName) override;

    void readCentralRecord(QIODevice *device) override;
    void skipDataDescriptor(QIODevice *device) override;
    void readLocalRecord(QIODevice *device) override;
    void writeCentralRecord(QIODevice *device) override;
    void writeDataDescriptor(QIODevice *device) override;
    void writeLocalRecord(QIODevice *device) override;

    int compressionMethod() const { return m_local.method; }
    void setCompressionMethod(int method) { m_local.method = quint16(method); }
    QByteArray extra() const { return m_extra; }
    void setExtra(const QByteArray &extra);
    QString comment() const { return m_comment; }
    void setComment(const QString &comment);
    bool hasPassword() const;
    int internalAttributes() const { return m_central.internalAttributes; }
    qint64 localHeaderOffset() const { return m_central.localHeaderOffset; }
    int versionMadeBy() const { return m_central.versionMadeBy; }
    int flags() const { return m_local.flags; }
    int compressionLevel() const { return m_compressionLevel; }
    void setCompressionLevel(int level) { m_compressionLevel = level; }
    void refreshCompressionLevel();
    // Inflates the entry's raw deflate data behind the zlib header its flag bits 1 and 2 select;
    // `out` gets the first expectedSize bytes, and the answer is whether there were that many.
    bool decompressZLibData(const QByteArray &compressed, int expectedSize, QByteArray *out);
    // The encryption header and encrypted bytes of `plain` under the owner's password.
    bool encryptBytes(const QByteArray &plain, QByteArray &out);
    void detachOwner() { m_owner = nullptr; }

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    QString ownerPassword() const;
    quint32 checkValue() const;
    QByteArray decryptedBytes();
    QByteArray storeBytes(const QByteArray &compressed);
    void replaceStoredData(const QByteArray &stored);
    void checkCrc(quint32 crc) const;
    // The data, checked, into the target piece by piece.
    void writeDataTo(QIODevice *target);
    void readDataWithDescriptor(QIODevice *device);
    void setRawName(const QByteArray &bytes);

    CXKQZipFile *m_owner;
    QString m_name;
    QByteArray m_rawName;
    XKQZip::CentralRecord m_central;
    XKQZip::LocalRecord m_local;
    QByteArray m_extra;
    QString m_comment;
    QByteArray m_rawComment;
    GBlockMemoryStream m_storedData;
    int m_compressionLevel;
};
