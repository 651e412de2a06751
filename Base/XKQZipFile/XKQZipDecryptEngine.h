#pragma once

#include "XKQZipCipherKeys.h"

#include <QByteArray>

// Decrypts entry data after checking the 12-byte encryption header against the check value.
class XKQZipDecryptEngine
{
public:
    virtual ~XKQZipDecryptEngine() = default;

    bool checkHeader(const QString &password, quint32 checkValue, const QByteArray &header);
    void decrypt(char *data, qint64 length);
    bool isReady() const { return m_ready; }

private:
    bool m_ready = false;
    XKQZipCipherKeys m_keys;
};
