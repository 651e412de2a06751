#pragma once

#include "Destination.h"
#include "TableEntries.h"

namespace RtfReader {

// The style sheet; styles are stored by the output but never applied to text.
class StyleSheetDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;

private:
    int m_currentStyleIndex = 0;
    StyleSheetTableEntry m_currentEntry;
    bool m_nameStarted = false;
};

} // namespace RtfReader
