/*
 * Reads a random-access source through one buffer while keeping a position of its own. seekFrom
 * moves that position alone; read serves what the buffer covers, takes whole buffers straight from
 * the source and fetches the remainder through fill. The source is neither copied nor deleted, so
 * it must outlive the reader, and its size is taken once, at construction.
 */
#include "CXKQBufferedStreamReader.h"

#include "XKQException.h"
#include "XKQTr.h"

#include <cstring>

// A buffer start of minus the buffer size makes the buffer cover only positions below 0, so the
// first read finds nothing in it.
CXKQBufferedStreamReader::CXKQBufferedStreamReader(QIODevice *source, int bufferSize)
    : m_source(source)
    , m_sourceSize(source->size())
    , m_buffer(qMax(bufferSize, 1), '\0')
    , m_bufferSize(qMax(bufferSize, 1))
    , m_bufferStart(-m_bufferSize)
{}

qint64 CXKQBufferedStreamReader::seekFrom(qint64 offset, int origin)
{
    if (origin == 0)
        m_position = offset;
    else if (origin == 1)
        m_position += offset;
    else if (origin == 2)
        m_position = m_sourceSize + offset;
    return m_position;
}

void CXKQBufferedStreamReader::fill(qint64 position)
{
    m_bufferStart = position;
    try {
        m_source->seek(position);
        const qint64 got = m_source->read(m_buffer.data(), m_bufferSize);
        // Zeroing the tail keeps bytes of an earlier fill from showing up after a short read.
        if (got < m_bufferSize)
            std::memset(m_buffer.data() + qMax<qint64>(got, 0), 0,
                        size_t(m_bufferSize - qMax<qint64>(got, 0)));
    } catch (...) {
        m_bufferStart -= m_bufferSize;
        throw;
    }
}

qint64 CXKQBufferedStreamReader::read(char *buffer, qint64 count)
{
    if (m_position < 0 || count < 0)
        return 0;
    // Clipped to the source's end. With a buffer of 4, reading 10 bytes at position 0 takes 8
    // directly and the last 2 through fill(8).
    const qint64 n = qMin(count, m_sourceSize - m_position);
    if (n <= 0)
        return 0;
    qint64 done = 0;
    // First what the buffer already holds at the position.
    if (m_position >= m_bufferStart && m_position < m_bufferStart + m_bufferSize) {
        const qint64 step = qMin(n, m_bufferStart + m_bufferSize - m_position);
        std::memcpy(buffer, m_buffer.constData() + (m_position - m_bufferStart), size_t(step));
        done = step;
    }
    // Then whole buffers straight from the source, and the rest through a fill.
    const qint64 whole = (n - done) / m_bufferSize * m_bufferSize;
    if (whole > 0) {
        m_source->seek(m_position + done);
        done += qMax<qint64>(m_source->read(buffer + done, whole), 0);
    }
    if (done < n) {
        fill(m_position + done);
        std::memcpy(buffer + done, m_buffer.constData(), size_t(n - done));
    }
    m_position += n;
    return n;
}

void CXKQBufferedStreamReader::write(const char *, qint64)
{
    raiseXKQException(XKQ::tr("Internal Error: class can not write."));
}

qint64 CXKQBufferedStreamReader::readData(char *, qint64)
{
    return -1;
}

qint64 CXKQBufferedStreamReader::writeData(const char *, qint64)
{
    return -1;
}
