#include "DLXChunkFile.h"

#include "CMemoryReader.h"
#include "FileReader.h"

#include <QtEndian>

#include <cstring>

namespace {

// The header a model package writes at the start of its geometry file, which the project keeps
// as it is: the mark, the version, the counts and sizes of the EDO section and the body data,
// and the floor table's length.
constexpr char kMark[4] = {'K', 'A', 'T', 'B'};
constexpr int kSectionSizeAt = 12;
constexpr int kDataSizeAt = 24;
constexpr int kFloorCountAt = 32;
constexpr qint64 kFloorEntrySize = 20;

} // namespace

bool DLXChunkFile::open(const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = m_file.size();
    if (size > 0)
        m_view = m_file.map(0, size);
    if (m_view)
        m_reader = std::make_unique<CMemoryReader>(m_view, size);
    else
        m_reader = std::make_unique<FileReader>(m_file.handle(), 0, size);
    return true;
}

bool DLXChunkFile::hasSoundLayout(qint64 bodyPoolOffset) const
{
    const qint64 size = m_reader ? m_reader->size() : 0;
    uchar header[kHeaderSize];
    if (size < kHeaderSize || bodyPoolOffset < kHeaderSize || bodyPoolOffset > size)
        return false;
    try {
        m_reader->seek(0);
        if (m_reader->read(header, kHeaderSize) != kHeaderSize)
            return false;
    } catch (const DataReaderError &) {
        return false;
    }
    if (std::memcmp(header, kMark, sizeof kMark) != 0)
        return false;
    const qint64 sectionSize = qFromLittleEndian<qint64>(header + kSectionSizeAt);
    const qint64 dataSize = qFromLittleEndian<qint64>(header + kDataSizeAt);
    const qint32 floorCount = qFromLittleEndian<qint32>(header + kFloorCountAt);
    if (sectionSize < 0 || dataSize < 0 || floorCount < 0)
        return false;
    const qint64 sectionStart = kHeaderSize + kFloorEntrySize * floorCount;
    if (sectionStart > size || sectionSize > size - sectionStart ||
        dataSize > size - sectionStart - sectionSize)
        return false;
    return bodyPoolOffset == sectionStart + sectionSize;
}

DLXChunkFile::~DLXChunkFile()
{
    m_reader.reset();
    if (m_view)
        m_file.unmap(m_view);
}
