#pragma once

#include "Destination.h"
#include "TableEntries.h"

namespace RtfReader {

// The font table. An entry that omits its family, pitch or name keeps those of the entry before.
class FontTableDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;

private:
    // Before any "f" word an entry goes under index 0.
    int m_currentFontIndex = 0;
    FontTableEntry m_currentEntry;
    bool m_nameStarted = false;
};

// The table entries end with ";": shared by the font table and the style sheet. A name comes in
// pieces when it is written as hex escapes: the first piece of an entry replaces the name of the
// entry before, the others add to it. Returns whether the entry is complete; a piece that ends
// the entry and holds an earlier ";" is dropped with the diagnostic, any other piece is name.
bool takeTableEntryName(const QString &text, QString *name, bool *started,
                        const char *embeddedDiagnostic);

} // namespace RtfReader
