/*
 * Builds in-memory Qt buffers, either on QBuffer's internal array or on an array handed in. The
 * factories that start from contents go through owningStream, so deleting the stream also deletes
 * its array.
 */
#include "GMemoryStream.h"

#include "XKQStreamHelpers.h"

namespace {

GMemoryStream *owningStream(const QByteArray &bytes)
{
    return new GMemoryStream(new QByteArray(bytes), true, QIODevice::ReadWrite);
}

} // namespace

GMemoryStream::GMemoryStream(QIODevice::OpenMode mode)
{
    open(mode);
}

GMemoryStream::GMemoryStream(QByteArray *array, bool ownsArray, QIODevice::OpenMode mode)
    : QBuffer(array)
    , m_array(array)
    , m_ownsArray(ownsArray)
{
    open(mode);
}

GMemoryStream::~GMemoryStream()
{
    // QBuffer refuses setBuffer while open, so close comes first; the buffer must let go of
    // m_array before it is deleted.
    close();
    setBuffer(nullptr);
    if (m_ownsArray)
        delete m_array;
}

GMemoryStream *createMemoryStream()
{
    return new GMemoryStream(QIODevice::ReadWrite);
}

GMemoryStream *base64EncodeStream(QIODevice *device)
{
    if (!device)
        return nullptr;
    return owningStream(readExactly(device, remainingBytes(device)).toBase64());
}

GMemoryStream *base64DecodeStream(QIODevice *device)
{
    if (!device)
        return nullptr;
    return owningStream(QByteArray::fromBase64(readExactly(device, remainingBytes(device))));
}

GMemoryStream *local8BitStream(const QString &text)
{
    return owningStream(text.toLocal8Bit());
}

GMemoryStream *bytesStream(const QByteArray &bytes)
{
    // Empty input gives null here, whereas local8BitStream gives an empty stream for empty text.
    return bytes.isEmpty() ? nullptr : owningStream(bytes);
}
