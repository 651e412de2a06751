#pragma once

#include "Destination.h"

#include <QColor>

namespace RtfReader {

// The colour table: red, green and blue components, each entry ended by ";".
class ColorTableDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;

private:
    QColor m_currentColour = Qt::black;
};

} // namespace RtfReader
