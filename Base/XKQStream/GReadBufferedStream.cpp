/*
 * Serves small reads from a block fetched ahead from the device. The current position is
 * m_bufferPos + m_cursor, m_available counts the unread bytes after the cursor, and m_devicePos is
 * where the next fetch starts. These fields must change together, and the device must not be moved
 * from outside, since refills read from wherever it stands. The size is taken once, at
 * construction.
 */
#include "GReadBufferedStream.h"

#include <cstring>

GReadBufferedStream::GReadBufferedStream(QIODevice *device, int bufferSize, bool ownsDevice)
    : m_ownsDevice(ownsDevice)
    , m_device(device)
    , m_size(device->size())
    , m_buffer(qMax(bufferSize, 1) + 1, Qt::Uninitialized)
    , m_bufferSize(qMax(bufferSize, 1))
    , m_devicePos(device->pos())
    , m_bufferPos(device->pos())
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

GReadBufferedStream::~GReadBufferedStream()
{
    if (m_ownsDevice)
        delete m_device;
    close();
}

void GReadBufferedStream::dropBufferAt(qint64 pos)
{
    m_available = 0;
    m_device->seek(pos);
    m_devicePos = m_bufferPos = pos;
    m_cursor = 0;
}

// Inside the buffered range only the cursor moves; elsewhere the buffer is dropped.
void GReadBufferedStream::moveTo(qint64 pos)
{
    // With m_bufferPos 1000, m_cursor 10 and m_available 90 the range ends at 1100; moving to 1040
    // sets the cursor to 40 and leaves 60 bytes. The end itself still counts as inside, as the
    // device stands there.
    const qint64 bufferedEnd = m_bufferPos + m_cursor + m_available;
    if (pos >= m_bufferPos && pos <= bufferedEnd) {
        m_cursor = int(pos - m_bufferPos);
        m_available = int(bufferedEnd - pos);
    } else {
        dropBufferAt(pos);
    }
}

bool GReadBufferedStream::seek(qint64 pos)
{
    QIODevice::seek(pos);
    moveTo(pos);
    return true;
}

qint64 GReadBufferedStream::seekFrom(qint64 offset, int origin)
{
    if (origin == 0)
        seek(offset);
    else if (origin == 2)
        seek(m_size + offset);
    else
        moveTo(currentPos() + offset);
    return currentPos();
}

qint64 GReadBufferedStream::readData(char *data, qint64 maxlen)
{
    qint64 wanted = qMin(maxlen, m_size - currentPos());
    if (wanted <= 0)
        return 0;
    if (wanted >= m_bufferSize)
        wanted = m_bufferSize / 2;
    qint64 total = 0;
    for (;;) {
        const int step = int(qMin<qint64>(m_available, wanted));
        std::memcpy(data + total, m_buffer.constData() + m_cursor, size_t(step));
        m_cursor += step;
        m_available -= step;
        wanted -= step;
        total += step;
        if (wanted == 0)
            break;
        // The drained buffer ended at the device position, so the next block starts there; this
        // must be set before m_devicePos advances.
        m_bufferPos = m_devicePos;
        const qint64 got = m_device->read(m_buffer.data(), m_bufferSize);
        m_available = int(qMax<qint64>(got, 0));
        m_devicePos += m_available;
        m_cursor = 0;
        if (m_available == 0)
            break;
    }
    return total;
}

qint64 GReadBufferedStream::writeData(const char *data, qint64 length)
{
    const qint64 at = currentPos();
    m_device->seek(at);
    const qint64 written = qMax<qint64>(m_device->write(data, length), 0);
    // The buffered bytes could differ from the device now, so they are dropped.
    m_available = 0;
    m_cursor = 0;
    m_devicePos = m_bufferPos = at + written;
    return written;
}
