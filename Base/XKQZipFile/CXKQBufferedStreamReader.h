#pragma once

#include <QByteArray>
#include <QIODevice>

// A read buffer in front of a source device, with its own position. It is used through its own
// operations, not as a QIODevice: readData and writeData are not implemented.
class CXKQBufferedStreamReader : public QIODevice
{
public:
    CXKQBufferedStreamReader(QIODevice *source, int bufferSize);

    // Origin 0 counts from the start, 1 from the position, 2 from the source's size; any other
    // origin leaves the position. Returns the new position.
    qint64 seekFrom(qint64 offset, int origin);
    // Reads up to `count` bytes at the position; returns the count read.
    qint64 read(char *buffer, qint64 count);
    // Raises: this reader cannot write.
    void write(const char *data, qint64 count);
    qint64 position() const { return m_position; }

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    void fill(qint64 position);

    QIODevice *m_source;
    qint64 m_sourceSize;
    QByteArray m_buffer;
    int m_bufferSize;
    qint64 m_bufferStart;
    qint64 m_position = 0;
};
