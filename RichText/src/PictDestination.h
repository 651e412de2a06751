#pragma once

#include "Destination.h"

#include <QByteArray>
#include <QTextImageFormat>

namespace RtfReader {

// A picture given as hexadecimal bytes. The bytes are checked with QImageReader first: a
// picture larger than maximumPictureSide in either direction is refused.
class PictDestination : public Destination
{
public:
    using Destination::Destination;

    static constexpr int maximumPictureSide = 4096;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;
    void finishDestination() override;

private:
    QByteArray m_pictHexData;
    QTextImageFormat m_imageFormat;
};

} // namespace RtfReader
