#pragma once

#include <QByteArray>
#include <QIODevice>

// A read buffer of a chosen size in front of a random-access device. One readData call never
// returns more than half a buffer for requests of a buffer or more.
class GReadBufferedStream : public QIODevice
{
public:
    GReadBufferedStream(QIODevice *device, int bufferSize, bool ownsDevice);
    ~GReadBufferedStream() override;

    qint64 pos() const override { return currentPos(); }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;
    bool isSequential() const override { return false; }

    qint64 currentPos() const { return m_bufferPos + m_cursor; }
    qint64 seekFrom(qint64 offset, int origin);

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    void moveTo(qint64 pos);
    void dropBufferAt(qint64 pos);

    bool m_ownsDevice;
    QIODevice *m_device;
    qint64 m_size;
    QByteArray m_buffer;
    int m_bufferSize;
    int m_available = 0;
    qint64 m_devicePos;
    qint64 m_bufferPos;
    int m_cursor = 0;
};
