#pragma once

#include <QByteArray>
#include <QIODevice>

// A write buffer of a chosen size in front of a device. Unwritten bytes stay in the buffer until
// a flush, a seek, a read or the stream's destruction.
class GWriteBufferedStream : public QIODevice
{
public:
    GWriteBufferedStream(QIODevice *device, int bufferSize, bool ownsDevice);
    ~GWriteBufferedStream() override;

    qint64 pos() const override { return currentPos(); }
    qint64 size() const override { return currentSize(); }
    bool seek(qint64 pos) override;
    bool isSequential() const override { return false; }

    qint64 currentPos() const { return m_devicePos + m_filled; }
    qint64 currentSize() const { return qMax(m_size, m_devicePos + m_filled); }
    qint64 seekFrom(qint64 offset, int origin);
    void flushBuffer();

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    void append(const char *data, int length);
    void advanceDevice(qint64 written);
    bool moveDeviceTo(qint64 pos);

    bool m_ownsDevice;
    QIODevice *m_device;
    qint64 m_size;
    qint64 m_devicePos;
    int m_filled = 0;
    int m_bufferSize;
    QByteArray m_buffer;
};
