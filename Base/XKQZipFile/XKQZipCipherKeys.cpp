/*
 * Runs a byte cipher on three 32-bit keys that each plain byte changes, so encrypting and
 * decrypting match only when both start from setPassword with the same password and handle the
 * same bytes in the same order.
 */
#include "XKQZipCipherKeys.h"

#include "XKQZipCodec.h"

void XKQZipCipherKeys::setPassword(const QString &password)
{
    m_key0 = 305419896u;
    m_key1 = 591751049u;
    m_key2 = 878082192u;
    for (const QChar c : password)
        update(quint8(c.unicode() & 0xFF));
}

quint8 XKQZipCipherKeys::keyByte() const
{
    // Unsigned: the product of two 16-bit values overflows an int.
    const quint32 temp = (m_key2 | 2) & 0xFFFF;
    return quint8((temp * (temp ^ 1)) >> 8);
}

void XKQZipCipherKeys::update(quint8 plain)
{
    m_key0 = updateCrc32(plain, m_key0);
    m_key1 = (m_key1 + (m_key0 & 0xFF)) * 134775813u + 1;
    m_key2 = updateCrc32(quint8(m_key1 >> 24), m_key2);
}

quint8 XKQZipCipherKeys::encrypt(quint8 plain)
{
    const quint8 key = keyByte();
    update(plain);
    return plain ^ key;
}

quint8 XKQZipCipherKeys::decrypt(quint8 cipher)
{
    // The key byte is taken before the update, because the keys advance on the plain byte, which
    // is known only after the XOR.
    const quint8 plain = cipher ^ keyByte();
    update(plain);
    return plain;
}
