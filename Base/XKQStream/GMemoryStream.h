#pragma once

#include <QBuffer>

class QIODevice;

// A QBuffer that may own the outside byte array it works on.
class GMemoryStream : public QBuffer
{
public:
    explicit GMemoryStream(QIODevice::OpenMode mode = QIODevice::ReadWrite);
    GMemoryStream(QByteArray *array, bool ownsArray, QIODevice::OpenMode mode);
    ~GMemoryStream() override;

private:
    QByteArray *m_array = nullptr;
    bool m_ownsArray = false;
};

// Memory-stream factories; the caller owns the stream returned.
GMemoryStream *createMemoryStream();
GMemoryStream *base64EncodeStream(QIODevice *device);
GMemoryStream *base64DecodeStream(QIODevice *device);
GMemoryStream *local8BitStream(const QString &text);
GMemoryStream *bytesStream(const QByteArray &bytes);
