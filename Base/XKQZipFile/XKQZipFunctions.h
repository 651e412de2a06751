#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class IXKQZipFile;
class QIODevice;

// Entry points of the ZIP container. Containers returned carry one reference for the caller.
IXKQZipFile *createZipFile(const QString &password);
// Whether the file looks like a container: a local header at its start, after an "XKQ "
// block, or within its first 68 bytes after a preamble without zero bytes.
bool isZipFile(const QString &fileName);
bool isEncryptedZipFile(const QString &fileName);
// Reads four bytes at a time, one byte forward after each miss: true with the position after
// `signature`, false with the position at `alternative` (when not 0) or at the end.
bool findSignature(QIODevice *device, quint32 signature, quint32 alternative);

IXKQZipFile *openZipFile(const QString &fileName, const QString &password);
IXKQZipFile *openZipDevice(QIODevice *device, const QString &password);
// The archive comment of the container on `device`, reading only its end when it has one;
// raises when the device holds no readable container.
QString readZipComment(QIODevice *device);
// The entry names of the container on `device`, reading only its directory when it can;
// raises when the device holds no readable container.
QStringList readZipEntryNames(QIODevice *device);
// Extracts the container on `device` into `folder` entry by entry (see
// CXKQZipFile::extractFromDevice); raises as extractAll does.
void extractZipDevice(QIODevice *device, const QString &folder);
int zipFolder(const QString &fileName, const QString &folder, const QString &nameFilters);
int unzipToFolder(const QString &fileName, const QString &folder, const QString &filter);
QByteArray compressBytes(const QByteArray &bytes);
QByteArray decompressBytes(const QByteArray &image);
bool compressDevice(QIODevice *device, const QString &password);
bool decompressDevice(QIODevice *device, const QString &password);
bool compressDeviceTo(QIODevice *source, QIODevice *target, const QString &password);
bool decompressDeviceTo(QIODevice *source, QIODevice *target, const QString &password);
