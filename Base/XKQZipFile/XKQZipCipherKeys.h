#pragma once

#include <QString>
#include <QtGlobal>

// The three keys of traditional PKWARE encryption with the key setup, the key update and the
// byte cipher of the ZIP application note.
class XKQZipCipherKeys
{
public:
    // Each password character enters the keys as the low 8 bits of its UTF-16 unit.
    void setPassword(const QString &password);
    quint8 keyByte() const;
    void update(quint8 plain);
    quint8 encrypt(quint8 plain);
    quint8 decrypt(quint8 cipher);

    quint32 key0() const { return m_key0; }
    quint32 key1() const { return m_key1; }
    quint32 key2() const { return m_key2; }

private:
    quint32 m_key0 = 0;
    quint32 m_key1 = 0;
    quint32 m_key2 = 0;
};
