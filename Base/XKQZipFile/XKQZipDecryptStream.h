#pragma once

#include "XKQZipDecryptEngine.h"

#include <QIODevice>

// Decrypts what is read through it from a source device; checkHeader first consumes and checks
// the 12-byte encryption header.
class XKQZipDecryptStream : public QIODevice
{
public:
    XKQZipDecryptStream(QIODevice *source, quint32 checkValue, const QString &password);
    ~XKQZipDecryptStream() override;

    // On failure the source is moved back over the header bytes it read.
    bool checkHeader();
    bool headerValid() const { return m_headerValid; }

    qint64 pos() const override { return m_source->pos(); }
    qint64 size() const override { return m_source->size(); }
    bool seek(qint64 pos) override;
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    quint32 m_checkValue;
    XKQZipDecryptEngine m_engine;
    bool m_headerValid = false;
    QString m_password;
    QIODevice *m_source;
};
