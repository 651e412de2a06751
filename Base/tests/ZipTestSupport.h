// Small helpers shared by the ZIP container tests: reference holders, archive images in memory
// and a check that an action raises a given message.
#pragma once

#include "IXKQZipFile.h"
#include "XKQException.h"
#include "XKQZipFunctions.h"

#include <QBuffer>
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

struct ComReleaser
{
    void operator()(IUnknown *object) const { object->Release(); }
};
using ZipPtr = std::unique_ptr<IXKQZipFile, ComReleaser>;
using EntryPtr = std::unique_ptr<IXKQZipFileEntry, ComReleaser>;

inline ZipPtr newZip(const QString &password = QString())
{
    return ZipPtr(createZipFile(password));
}

inline QByteArray saveToBytes(IXKQZipFile *zip)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    zip->saveToDevice(&buffer);
    return buffer.data();
}

inline ZipPtr loadFromBytes(const QByteArray &image, const QString &password = QString())
{
    QByteArray copy = image;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ZipPtr zip = newZip(password);
    zip->loadFromDevice(&buffer);
    return zip;
}

// Runs `work` on a read-only buffer over `image`.
template<typename Work>
auto onImage(const QByteArray &image, Work work)
{
    QByteArray copy = image;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return work(&buffer);
}

inline void extractImage(const QByteArray &image, const QString &folder)
{
    onImage(image, [&](QIODevice *device) { extractZipDevice(device, folder); });
}

inline QString commentOfImage(const QByteArray &image)
{
    return onImage(image, [](QIODevice *device) { return readZipComment(device); });
}

// Text of numbers that deflates well but not to nothing, the same on every run.
inline QByteArray noisyText(int size)
{
    QByteArray bytes;
    QRandomGenerator generator(7);
    while (bytes.size() < size)
        bytes += QByteArray::number(generator.bounded(1000)) + ' ';
    return bytes.left(size);
}

inline void addData(IXKQZipFile *zip, const QString &name, const QByteArray &data)
{
    EntryPtr(zip->addEntryFromBuffer(name, data.constData(), data.size()));
}

inline QByteArray dataOf(IXKQZipFile *zip, const QString &name)
{
    QByteArray out;
    zip->entryData(name, out);
    return out;
}

// The message of the XKQException that `action` raises, or "(nothing raised)".
template<typename Action>
QString raisedMessage(Action action)
{
    try {
        action();
    } catch (const XKQException &e) {
        return e.message();
    }
    return QStringLiteral("(nothing raised)");
}

inline quint32 u32At(const QByteArray &bytes, int at)
{
    return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8 |
           quint32(uchar(bytes[at + 2])) << 16 | quint32(uchar(bytes[at + 3])) << 24;
}

inline void putU32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}
