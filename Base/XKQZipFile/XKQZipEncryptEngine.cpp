/*
 * Builds the 12-byte encryption header and leaves the keys advanced past it, so entry data must be
 * encrypted next, in order.
 */
#include "XKQZipEncryptEngine.h"

#include <QRandomGenerator>

QByteArray XKQZipEncryptEngine::makeHeader(const QString &password, quint32 checkValue)
{
    QByteArray header(12, Qt::Uninitialized);
    m_keys.setPassword(password);
    for (int i = 0; i < 10; ++i) {
        const quint8 random = quint8(QRandomGenerator::system()->generate());
        header[i] = char(random ^ m_keys.keyByte());
        m_keys.update(random);
    }
    // The loop only scrambled the random bytes; the keys start over to encrypt the whole header.
    m_keys.setPassword(password);
    // A check value of 0x12345678 puts 0x34 here and 0x12 last.
    header[10] = char(checkValue >> 16);
    header[11] = char(checkValue >> 24);
    encrypt(header.data(), header.size());
    m_ready = true;
    return header;
}

void XKQZipEncryptEngine::encrypt(char *data, qint64 length)
{
    for (qint64 i = 0; i < length; ++i)
        data[i] = char(m_keys.encrypt(quint8(data[i])));
}
