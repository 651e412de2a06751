#pragma once

#include "XKQCom.h"

#include <QIODevice>

// Presents a COM IStream as a QIODevice. A failed Read or Write shows as a count of 0.
class GStreamImpl : public QIODevice
{
public:
    // Without a stream the adapter creates (and owns) an IStream over memory.
    explicit GStreamImpl(IStream *stream = nullptr,
                         QIODevice::OpenMode mode = QIODevice::ReadWrite);
    ~GStreamImpl() override;

    IStream *stream() const { return m_stream; }
    qint64 size() const override;
    bool seek(qint64 pos) override;
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    qint64 streamSeek(qint64 move, DWORD origin) const;

    IStream *m_stream;
    bool m_ownsStream;
};
