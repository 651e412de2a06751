#pragma once

#include "AbstractRtfOutput.h"
#include "Destination.h"

namespace RtfReader {

// A date-time group of the information group ("creatim", "revtim", "printim"); parts the group
// omits are 0 (a date without year, month or day is invalid).
class InfoTimeDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override;

protected:
    QDateTime dateTime() const;

private:
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
};

// The three date-time groups differ only in the output call they make at their end.
template<void (AbstractRtfOutput::*Setter)(const QDateTime &)>
class InfoTimeDestinationFor : public InfoTimeDestination
{
public:
    using InfoTimeDestination::InfoTimeDestination;

    void finishDestination() override { (output()->*Setter)(dateTime()); }
};

using InfoCreatedTimeDestination = InfoTimeDestinationFor<&AbstractRtfOutput::setCreatedDateTime>;
using InfoRevisedTimeDestination = InfoTimeDestinationFor<&AbstractRtfOutput::setRevisedDateTime>;
using InfoPrintedTimeDestination = InfoTimeDestinationFor<&AbstractRtfOutput::setPrintedDateTime>;

} // namespace RtfReader
