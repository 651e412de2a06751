/*
 * Decrypts in place with keys that advance on each byte, so checkHeader comes first and data
 * follow in stored order.
 */
#include "XKQZipDecryptEngine.h"

bool XKQZipDecryptEngine::checkHeader(const QString &password, quint32 checkValue,
                                      const QByteArray &header)
{
    m_keys.setPassword(password);
    QByteArray plain = header;
    decrypt(plain.data(), plain.size());
    // For 0xAB123456 the last byte must be 0xAB. The size test comes first to keep at(11) in
    // range.
    m_ready = plain.size() == 12 && quint8(plain.at(11)) == quint8(checkValue >> 24);
    return m_ready;
}

void XKQZipDecryptEngine::decrypt(char *data, qint64 length)
{
    for (qint64 i = 0; i < length; ++i)
        data[i] = char(m_keys.decrypt(quint8(data[i])));
}
