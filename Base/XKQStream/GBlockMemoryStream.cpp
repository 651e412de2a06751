/*
 * Stores a stream's contents in a list of equal-sized blocks and reads and writes them through a
 * block cursor. A position is kept twice: as m_position, and split into m_currentBlock and
 * m_offsetInBlock, which setPosition and stepBlocks change together. Reads limit their byte count
 * to m_size and writes grow the block list first; stepBlocks then copies and relies on the blocks
 * being there already.
 */
#include "GBlockMemoryStream.h"

#include "XKQException.h"
#include "XKQTr.h"

#include <QtGlobal>

#include <cstring>
#include <limits>

GBlockMemoryStream::GBlockMemoryStream(QIODevice::OpenMode mode)
{
    open(mode);
}

GBlockMemoryStream::~GBlockMemoryStream() = default;

bool GBlockMemoryStream::open(QIODevice::OpenMode mode)
{
    if (mode & (QIODevice::Append | QIODevice::Truncate))
        mode |= QIODevice::WriteOnly;
    if (!(mode & QIODevice::ReadWrite)) {
        qWarning("QBuffer::open: Buffer access not specified");
        return false;
    }
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

// A negative pos is kept in m_position with the cursor on block 0; readData and writeData then
// transfer nothing. Position 8000 gives block 2 and offset 400 (8000 - 2 * 3800).
int GBlockMemoryStream::setPosition(qint64 pos)
{
    m_position = pos;
    m_currentBlock = pos >= 0 ? int(pos / blockSize) : 0;
    m_offsetInBlock = pos >= 0 ? pos % blockSize : 0;
    return m_currentBlock;
}

bool GBlockMemoryStream::seek(qint64 pos)
{
    setPosition(pos);
    return QIODevice::seek(pos);
}

qint64 GBlockMemoryStream::seekFrom(qint64 offset, int origin)
{
    switch (origin) {
    case 0:
        setPosition(offset);
        break;
    case 1:
        setPosition(m_position + offset);
        break;
    case 2:
        setPosition(m_size + offset);
        break;
    default:
        break;
    }
    return m_position;
}

bool GBlockMemoryStream::reset()
{
    m_blocks.clear();
    m_size = 0;
    return seek(0);
}

void GBlockMemoryStream::growTo(qint64 blocks)
{
    while (m_blocks.count() < blocks)
        m_blocks.append(new QByteArray(int(blockSize), Qt::Uninitialized));
}

void GBlockMemoryStream::setBuffer(GObjectList<QByteArray *> *)
{
    if (isOpen()) {
        qWarning("QBuffer::setBuffer: Buffer is open");
        return;
    }
    m_blocks.clear();
    m_size = 0;
    setPosition(0);
}

void GBlockMemoryStream::resize(qint64 size)
{
    // There is one block more than the full ones: size 0 keeps one block, size 3800 gives two. The
    // list is first cut to at most that count, then growTo adds what is lacking.
    const qint64 blocks = qMax<qint64>(size, 0) / blockSize + 1;
    m_blocks.resize(int(qMin<qint64>(blocks, m_blocks.count())));
    growTo(blocks);
    m_size = qMax<qint64>(size, 0);
    if (m_size < m_position)
        seek(m_size);
}

QByteArray GBlockMemoryStream::toByteArray() const
{
    // Blocks exist so that large contents need no contiguous buffer; one array stops at 2 GiB.
    if (m_size > std::numeric_limits<int>::max() - 64)
        raiseXKQException(XKQ::tr("The data is too large to be held in memory"));
    QByteArray bytes;
    bytes.reserve(int(m_size));
    for (qint64 left = m_size, i = 0; left > 0; ++i) {
        const qint64 step = qMin(left, blockSize);
        bytes.append(m_blocks[int(i)]->constData(), int(step));
        left -= step;
    }
    return bytes;
}

// Walks `count` bytes from the current block position, handing each block piece to `copy`.
template<typename Copy>
void GBlockMemoryStream::stepBlocks(qint64 count, Copy copy)
{
    qint64 done = 0;
    while (done < count) {
        // A piece ends at the block's end or at the end of the request: 200 bytes from offset 3700
        // go as 100 and 100.
        const qint64 step = qMin(count - done, blockSize - m_offsetInBlock);
        copy(m_blocks.at(m_currentBlock)->data() + m_offsetInBlock, done, step);
        done += step;
        if (m_offsetInBlock + step < blockSize) {
            m_offsetInBlock += step;
        } else {
            // After a block's last byte the cursor may point at a block that does not exist yet;
            // the loop reads m_blocks only while bytes are left.
            ++m_currentBlock;
            m_offsetInBlock = 0;
        }
    }
    m_position += count;
}

qint64 GBlockMemoryStream::readData(char *data, qint64 maxlen)
{
    if (m_position < 0 || m_position >= m_size || maxlen <= 0)
        return 0;
    const qint64 count = qMin(maxlen, m_size - m_position);
    stepBlocks(count, [data](char *block, qint64 done, qint64 step) {
        std::memcpy(data + done, block, size_t(step));
    });
    return count;
}

qint64 GBlockMemoryStream::writeData(const char *data, qint64 length)
{
    if (m_position < 0 || length <= 0)
        return 0;
    const qint64 end = m_position + length;
    if (end > m_size) {
        // Growth is judged by the end of the write, so that stepBlocks finds its blocks: with one
        // block, a write ending at 7600 grows the list to three.
        if (qint64(m_blocks.count()) * blockSize < end)
            growTo(end / blockSize + 1);
        m_size = end;
    }
    stepBlocks(length, [data](char *block, qint64 done, qint64 step) {
        std::memcpy(block, data + done, size_t(step));
    });
    return length;
}
