#pragma once

#include "Destination.h"

namespace RtfReader {

// A skipped group: delivers nothing and reports nothing.
class IgnoredDestination : public Destination
{
public:
    using Destination::Destination;

    void handlePlainText(const QString &) override {}
};

} // namespace RtfReader
