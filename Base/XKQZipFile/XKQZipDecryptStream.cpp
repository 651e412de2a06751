/*
 * Presents a source device as decrypted bytes, sharing the source's position and size. checkHeader
 * has to succeed before reading, because it sets the keys and moves past the header.
 */
#include "XKQZipDecryptStream.h"

XKQZipDecryptStream::XKQZipDecryptStream(QIODevice *source, quint32 checkValue,
                                         const QString &password)
    : m_checkValue(checkValue)
    , m_password(password)
    , m_source(source)
{
    // Unbuffered, so that QIODevice does not read ahead and move the source, whose position is
    // reported as this stream's own.
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

XKQZipDecryptStream::~XKQZipDecryptStream()
{
    close();
}

bool XKQZipDecryptStream::checkHeader()
{
    const QByteArray header = m_source->read(12);
    m_headerValid = m_engine.checkHeader(m_password, m_checkValue, header);
    if (!m_headerValid)
        m_source->seek(m_source->pos() - header.size());
    return m_headerValid;
}

bool XKQZipDecryptStream::seek(qint64 pos)
{
    QIODevice::seek(pos);
    return m_source->seek(pos);
}

qint64 XKQZipDecryptStream::readData(char *data, qint64 maxlen)
{
    const qint64 count = m_source->read(data, qMin(maxlen, m_source->size() - m_source->pos()));
    if (count > 0)
        m_engine.decrypt(data, count);
    return qMax<qint64>(count, 0);
}

qint64 XKQZipDecryptStream::writeData(const char *, qint64)
{
    return 0;
}
