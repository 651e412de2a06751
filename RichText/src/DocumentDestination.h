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

private:
    int m_charactersToSkip = 0;
};

} // namespace RtfReader
