#pragma once

#include "XKQZipCipherKeys.h"

#include <QByteArray>

// Encrypts entry data: makes the 12-byte encryption header, then the keys run on with the data.
class XKQZipEncryptEngine
{
public:
    virtual ~XKQZipEncryptEngine() = default;

    // The header's random bytes come from the system's secure random source.
    QByteArray makeHeader(const QString &password, quint32 checkValue);
    void encrypt(char *data, qint64 length);
    bool isReady() const { return m_ready; }

private:
    bool m_ready = false;
    XKQZipCipherKeys m_keys;
};
