/*
 * Gathers small writes in a buffer and passes them to the device in larger pieces. Pending bytes
 * belong at m_devicePos, so the current position is m_devicePos + m_filled, and reading or moving
 * the device flushes first.
 */
#include "GWriteBufferedStream.h"

#include <cstring>

GWriteBufferedStream::GWriteBufferedStream(QIODevice *device, int bufferSize, bool ownsDevice)
    : m_ownsDevice(ownsDevice)
    , m_device(device)
    , m_size(device->size())
    , m_devicePos(device->pos())
    , m_bufferSize(qMax(bufferSize, 1))
    , m_buffer(qMax(bufferSize, 1) + 1, Qt::Uninitialized)
{
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

GWriteBufferedStream::~GWriteBufferedStream()
{
    // The pending bytes need the device, so they go out before it can be deleted.
    flushBuffer();
    if (m_ownsDevice)
        delete m_device;
    close();
}

void GWriteBufferedStream::advanceDevice(qint64 written)
{
    m_devicePos += qMax<qint64>(written, 0);
    m_size = qMax(m_size, m_devicePos);
}

void GWriteBufferedStream::flushBuffer()
{
    if (m_filled <= 0)
        return;
    const qint64 written = m_device->write(m_buffer.constData(), m_filled);
    m_filled = 0;
    advanceDevice(written);
}

void GWriteBufferedStream::append(const char *data, int length)
{
    std::memcpy(m_buffer.data() + m_filled, data, size_t(length));
    m_filled += length;
}

qint64 GWriteBufferedStream::writeData(const char *data, qint64 length)
{
    // With a buffer of 100 holding 60 bytes, 30 more are just added; 70 fill it with 40, flush 100
    // and leave 30; 200 flush the 60 and go straight to the device.
    const qint64 total = m_filled + length;
    if (total < m_bufferSize) {
        append(data, int(length));
    } else if (total < 2 * qint64(m_bufferSize)) {
        const int head = m_bufferSize - m_filled;
        append(data, head);
        flushBuffer();
        append(data + head, int(length - head));
    } else {
        flushBuffer();
        advanceDevice(m_device->write(data, length));
    }
    return length;
}

qint64 GWriteBufferedStream::readData(char *data, qint64 maxlen)
{
    const qint64 wanted = qMin(maxlen, currentSize() - currentPos());
    if (wanted < 1)
        return 0;
    flushBuffer();
    const qint64 got = qMax<qint64>(m_device->read(data, wanted), 0);
    m_devicePos += got;
    return got;
}

bool GWriteBufferedStream::moveDeviceTo(qint64 pos)
{
    // Must precede the seek, or the pending bytes would land at the new position.
    flushBuffer();
    const bool moved = m_device->seek(pos);
    m_devicePos = pos;
    return moved;
}

bool GWriteBufferedStream::seek(qint64 pos)
{
    QIODevice::seek(pos);
    if (pos == currentPos())
        return true;
    return moveDeviceTo(pos);
}

// Returns the position when the target is the current one, otherwise 1 for a move done and 0 for a
// refused one or an unknown origin.
qint64 GWriteBufferedStream::seekFrom(qint64 offset, int origin)
{
    if (origin < 0 || origin > 2)
        return 0;
    const qint64 base = origin == 0 ? 0 : origin == 1 ? currentPos() : currentSize();
    const qint64 target = base + offset;
    if (target == currentPos())
        return currentPos();
    return moveDeviceTo(target) ? 1 : 0;
}
