#pragma once

#include "XKQZipEncryptEngine.h"

#include <QIODevice>

// Encrypts what is written through it into a target device, after the encryption header that
// its constructor writes there.
class XKQZipEncryptStream : public QIODevice
{
public:
    XKQZipEncryptStream(QIODevice *target, quint32 checkValue, const QString &password);
    ~XKQZipEncryptStream() override;

    qint64 pos() const override { return m_target->pos(); }
    qint64 size() const override { return m_target->size(); }
    bool seek(qint64 pos) override;
    bool isSequential() const override { return false; }
    bool isReady() const { return m_engine.isReady(); }

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    QByteArray m_work;
    XKQZipEncryptEngine m_engine;
    QIODevice *m_target;
};
