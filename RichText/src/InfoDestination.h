#pragma once

#include "Destination.h"

namespace RtfReader {

// The document information group's counts; its titled parts are groups of their own.
class InfoDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;
};

} // namespace RtfReader
