#pragma once

#include "Destination.h"

namespace RtfReader {

// The body of the document: text with its character and paragraph formats.
class DocumentDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;

    // Largest point size passed on; larger sizes would make text layout crawl.
    static constexpr int maximumPointSize = 1638;

    // The UTF-16 code unit that the word "u" with the value names: values from -32768 to 65535,
    // negative ones counted from U+10000. Anything else, and U+0000, names no character.
    static bool unicodeUnit(int value, ushort *unit);
};

} // namespace RtfReader
