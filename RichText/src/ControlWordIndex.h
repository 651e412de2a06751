#pragma once

#include <QString>

namespace RtfReader {

// The control words of the RTF specification (version 1.9.1) with their kinds, for diagnostics
// only: whether a word is known, and whether it is a destination. Looked up through a hash.
class ControlWordIndex
{
public:
    enum Kind { Symbol = 0, Flag = 1, Value = 2, Toggle = 3, Destination = 4 };

    static bool contains(const QString &word);
    static bool isDestination(const QString &word);
};

} // namespace RtfReader
