#include "XKQZipEncryptStream.h"

XKQZipEncryptStream::XKQZipEncryptStream(QIODevice *target, quint32 checkValue,
                                         const QString &password)
    : m_target(target)
{
    m_target->write(m_engine.makeHeader(password, checkValue));
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

XKQZipEncryptStream::~XKQZipEncryptStream()
{
    close();
}

bool XKQZipEncryptStream::seek(qint64 pos)
{
    QIODevice::seek(pos);
    return m_target->seek(pos);
}

qint64 XKQZipEncryptStream::readData(char *, qint64)
{
    return 0;
}

qint64 XKQZipEncryptStream::writeData(const char *data, qint64 length)
{
    m_work = QByteArray(data, int(length));
    m_engine.encrypt(m_work.data(), m_work.size());
    return m_target->write(m_work);
}
