#pragma once

#include "GObjectList.h"

#include <QByteArray>
#include <QIODevice>

// A memory stream that keeps its bytes in fixed blocks of 3800 bytes, so that large contents
// grow without copying one contiguous buffer. Writes never shrink it; only reset and resize do.
class GBlockMemoryStream : public QIODevice
{
public:
    static constexpr qint64 blockSize = 3800;

    explicit GBlockMemoryStream(QIODevice::OpenMode mode = QIODevice::ReadWrite);
    ~GBlockMemoryStream() override;

    bool open(QIODevice::OpenMode mode) override;
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;
    // Unlike QIODevice::reset this empties the stream.
    bool reset() override;
    bool canReadLine() const override { return isOpen(); }
    bool isSequential() const override { return false; }

    int blockCount() const { return m_blocks.count(); }
    // Empties a closed stream; the argument is not used (an open stream is left alone).
    void setBuffer(GObjectList<QByteArray *> *buffer);
    int setPosition(qint64 pos);
    qint64 seekFrom(qint64 offset, int origin);
    void resize(qint64 size);
    QByteArray toByteArray() const;

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    template<typename Copy>
    void stepBlocks(qint64 count, Copy copy);
    void growTo(qint64 blocks);

    GObjectList<QByteArray *> m_blocks;
    qint64 m_size = 0;
    qint64 m_position = 0;
    int m_currentBlock = 0;
    qint64 m_offsetInBlock = 0;
};
