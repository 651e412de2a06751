#pragma once

#include "Destination.h"

#include <QVariant>

namespace RtfReader {

// The user properties: name, type and value of each; only text values are kept.
class UserPropsDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;

private:
    bool m_nextPlainTextIsPropertyName = true;
    int m_propertyType = QMetaType::QString;
    QString m_propertyName;
};

} // namespace RtfReader
