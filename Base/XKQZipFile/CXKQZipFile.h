#pragma once

#include "GInterfaceObject.h"
#include "GInterfaceObjectList.h"
#include "IXKQZipFile.h"
#include "XKQZipRecords.h"

#include <QStringList>
#include <QVector>

class CXKQZipFileEntry;
class QBuffer;

// A ZIP container held entirely in memory: an ordered list of entries loaded from and saved to
// a device or file. Finding by name searches from the last entry, so the last duplicate wins.
class CXKQZipFile : public GInterfaceObject, public IXKQZipFile
{
public:
    static constexpr int maxPasswordLength = 80;

    CXKQZipFile();
    ~CXKQZipFile() override;

    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)

    IXKQZipFile *fileInterface() { return this; }

    int entryCount() override { return m_entries.count(); }
    QByteArray headerBytes() override { return m_headerBytes; }
    QString comment() override { return m_comment; }
    IXKQZipFileEntry *entryAt(int index) override;
    int compressionLevel() override { return m_compressionLevel; }
    QString password() override { return m_password; }
    void setHeaderBytes(const QByteArray &bytes) override { m_headerBytes = bytes; }
    void setComment(const QString &comment) override;
    void setCompressionLevel(int level) override { m_compressionLevel = level; }
    void setPassword(const QString &password) override;
    IXKQZipFileEntry *addEntry(const QString &name) override;
    int addFolder(const QString &folder, const QString &baseFolder, bool recursive,
                  const QString &nameFilters, int reserved) override;
    IXKQZipFileEntry *addEntryFromBuffer(const QString &name, const char *data,
                                         int length) override;
    IXKQZipFileEntry *addFile(const QString &name, const QString &fileName) override;
    IXKQZipFileEntry *addEntryFromDevice(const QString &name, QIODevice *device) override;
    int indexOfEntry(const QString &name) override;
    void clear() override;
    void removeAt(int index) override;
    void extractAll(const QString &folder, const QString &filter) override;
    void readEntry(const QString &name, char *buffer, int length) override;
    void extractEntryToDevice(const QString &name, QIODevice *device) override;
    void entryData(const QString &name, QByteArray &out) override;
    void loadFromFile(const QString &fileName) override;
    void saveToFile(const QString &fileName) override;
    void loadFromDevice(QIODevice *device) override;
    void saveToDevice(QIODevice *device) override;
    IXKQZipPasswordProvider *passwordProvider() override { return m_passwordProvider; }
    void setPasswordProvider(IXKQZipPasswordProvider *provider) override;

    CXKQZipFileEntry *findEntry(const QString &name);
    IXKQZipFileEntry *findEntryInterface(const QString &name);
    CXKQZipFileEntry *addEntryObjectFromDevice(const QString &name, QIODevice *device);
    IXKQZipFileEntry *addEntryWithAttributes(const QString &name, qint32 externalAttributes,
                                             double dateTime);
    // The archive comment of a container on `device`, from the end record that closes it; only
    // a container without one is read whole (and then refused or read as before).
    QString readComment(QIODevice *device);
    // The names of the entries of the container on `device`, from its central directory; a
    // sequential device or a directory that does not describe the file is read whole.
    QStringList readEntryNames(QIODevice *device);
    // Extracts the container on `device` into `folder` one entry at a time, through its central
    // directory, so that only one entry's bytes are held at once. A sequential device or a
    // directory that does not describe the file is read whole and extracted as before.
    // The entries are not kept.
    void extractFromDevice(QIODevice *device, const QString &folder);

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    CXKQZipFileEntry *appendEntry(const QString &name, qint32 externalAttributes, double dateTime);
    void detachEntries();
    qint64 readHeaderBlock(const QByteArray &archive);
    qint64 readLocalEntries(QBuffer &buffer, qint64 from);
    qint64 readCentralDirectory(QBuffer &buffer, qint64 from);
    void readEndRecord(QBuffer &buffer, qint64 from);
    qint64 readTailEndRecord(QIODevice *device);
    bool readDirectory(QIODevice *device, QBuffer &central, QVector<qint64> *records,
                       QStringList *names);
    bool readDirectoryFromStart(QIODevice *device, QBuffer &central, QVector<qint64> *records,
                                QStringList *names);
    void extractFromDirectory(QIODevice *device, QBuffer &central, const QVector<qint64> &records,
                              const QStringList &targets, const QString &canonicalRoot);
    void writeHeaderBlock(QIODevice *device);
    void writeEndRecord(QIODevice *device, qint64 centralStart);

    GInterfaceObjectList<CXKQZipFileEntry *> m_entries;
    int m_compressionLevel = 2;
    QString m_comment;
    QString m_password;
    XKQZip::EndRecord m_endRecord;
    QByteArray m_headerBytes;
    IXKQZipPasswordProvider *m_passwordProvider = nullptr;
};
