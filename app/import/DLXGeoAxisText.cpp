#include "DLXGeoAxisText.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <limits>

DLXGeoAxisText::DLXGeoAxisText(const uchar *data, qint64 size, qint64 bodyPoolOffset)
    : m_data(data)
    , m_size(data ? size : 0)
    , m_bodyPoolOffset(bodyPoolOffset)
{}

DLXGeoAxisText::DLXGeoAxisText(QIODevice *file, qint64 size, qint64 bodyPoolOffset)
    : m_file(file)
    , m_size(file ? size : 0)
    , m_bodyPoolOffset(bodyPoolOffset)
{}

bool DLXGeoAxisText::readBytes(quint64 offset, qint64 count, void *out) const
{
    if (offset > quint64(m_size) || count > m_size - qint64(offset))
        return false;
    if (m_data) {
        std::memcpy(out, m_data + offset, size_t(count));
        return true;
    }
    return m_file->seek(qint64(offset)) && m_file->read(static_cast<char *>(out), count) == count;
}

QString DLXGeoAxisText::textAt(quint64 bodyInfoOffset) const
{
    // A body list outside the file names no text (rather than the first body's).
    quint64 dataOffset = 0;
    if (!readBytes(bodyInfoOffset, 8, &dataOffset))
        return QString();
    dataOffset = qFromLittleEndian(dataOffset);
    // The body kind (4 bytes) precedes the length.
    const quint64 lengthOffset = dataOffset + quint64(m_bodyPoolOffset) + 4;
    if (lengthOffset < dataOffset)
        return QString();
    quint32 length = 0;
    if (!readBytes(lengthOffset, 4, &length))
        return QString();
    length = qFromLittleEndian(length);
    // The length is bounded by the bytes that remain before anything is allocated.
    const quint64 textOffset = lengthOffset + 4;
    if (textOffset > quint64(m_size) || length > quint64(m_size) - textOffset ||
        length > quint32(std::numeric_limits<int>::max()))
        return QString();
    QByteArray text(int(length), Qt::Uninitialized);
    if (!readBytes(textOffset, length, text.data()))
        return QString();
    return QString::fromUtf8(text);
}
