#pragma once

#include "XKQCom.h"

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QVariant>

class QSaveFile;

// The binary field forms of every stream format of the system: little-endian integers without
// padding, short and long strings (narrow GBK or wide UTF-16), byte arrays, GUIDs and typed
// values. Readers bound every length by the bytes the device has left and raise XKQException
// on a short read, so a damaged stream never yields a silently cut value.

// Raw readers: the bytes the device does not deliver count as 0.
qint32 readInt32(QIODevice *device);
qint64 readInt64(QIODevice *device);
quint32 readUInt32Value(QIODevice *device);

void writeInt32(QIODevice *device, qint32 value);
void writeInt32Raw(QIODevice *device, qint32 value);
qint64 readInt32To(QIODevice *device, int &out);
qint64 readInt32Raw(QIODevice *device, char *buffer);

// Bytes still to be read: the rest of a random-access device, what is buffered of a sequential.
qint64 remainingBytes(QIODevice *device);
// Reads exactly `count` bytes or raises; `count` is checked against the bytes that remain.
QByteArray readExactly(QIODevice *device, qint64 count);
void writeExactly(QIODevice *device, const char *data, qint64 count);
inline void writeExactly(QIODevice *device, const QByteArray &bytes)
{
    writeExactly(device, bytes.constData(), bytes.size());
}

void writeString(QIODevice *device, const QString &text, bool wide);
void readString(QIODevice *device, QString &out, bool wide);
QString readStringValue(QIODevice *device, bool wide);
void writeLongString(QIODevice *device, const QString &text, bool wide);
void readLongString(QIODevice *device, QString &out, bool wide);
QString readLongStringValue(QIODevice *device, bool wide);

void writeByteArray(QIODevice *device, const QByteArray &bytes);
void writeBytesWithLength(QIODevice *device, const char *data, int length);
void writeCountedBytes(QIODevice *device, const char *data, int length, bool wide);
QByteArray readByteArray(QIODevice *device);

void writeGuid(QIODevice *device, const GUID &guid);
void readGuid(QIODevice *device, GUID &out);
GUID readGuidValue(QIODevice *device);

void writeVariant(QIODevice *device, const QVariant &value);
void readVariant(QIODevice *device, QVariant &value);
QVariant readVariantValue(QIODevice *device);

void copyStreamBytes(QIODevice *source, QIODevice *target, qint64 count);
int copyLengthPrefixedBlock(QIODevice *source, QIODevice *target);
void copyDevice(QIODevice *source, QIODevice *target);
void appendDevice(QIODevice *target, QIODevice *source);
void loadDeviceFromFile(QIODevice *target, const QString &fileName);
// Replaces the file as a whole and atomically: a failure leaves the old file untouched.
void saveDeviceToFile(QIODevice *device, const QString &fileName);

// Open a file or commit a save file, raising an error that names the file on failure.
void openFileOrRaise(QFileDevice &file, QIODevice::OpenMode mode);
void commitFileOrRaise(QSaveFile &file);

QByteArray guidToText(const GUID &guid);
GUID guidFromText(const QByteArray &text);
