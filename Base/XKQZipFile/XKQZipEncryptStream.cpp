/*
 * Encrypts bytes on their way into a target device. The constructor writes the encryption header
 * there, and each later write encrypts a copy of the data with the same engine and passes it on,
 * so the header has to come first.
 */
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

// Works in pieces, so the work buffer stays small whatever the length written.
qint64 XKQZipEncryptStream::writeData(const char *data, qint64 length)
{
    constexpr qint64 piece = 65536;
    qint64 written = 0;
    while (written < length) {
        const qint64 step = qMin(piece, length - written);
        // The engine encrypts in place and the caller's bytes are const, hence the copy.
        m_work = QByteArray(data + written, int(step));
        m_engine.encrypt(m_work.data(), m_work.size());
        const qint64 put = m_target->write(m_work);
        // If earlier pieces went through, their count is returned instead of the error.
        if (put <= 0)
            return written > 0 ? written : put;
        written += put;
    }
    return written;
}
