/*
 * Gathers the parts of a date and time from control words, in whatever order they come, and
 * combines them only when dateTime() is called at the group's end.
 */
#include "InfoTimeDestination.h"

#include "RtfLog.h"

namespace RtfReader {

void InfoTimeDestination::handleControlWord(const QString &word, bool hasValue, int value)
{
    if (!hasValue)
        qCDebug(lcRtf) << "expected control word to have valid value, but it does not";
    if (word == QLatin1String("yr"))
        m_year = value;
    else if (word == QLatin1String("mo"))
        m_month = value;
    else if (word == QLatin1String("dy"))
        m_day = value;
    else if (word == QLatin1String("hr"))
        m_hour = value;
    else if (word == QLatin1String("min"))
        m_minute = value;
    else
        qCDebug(lcRtf) << "unexpected control word in" << name() << ": " << word;
}

void InfoTimeDestination::handlePlainText(const QString &text)
{
    qCDebug(lcRtf) << "unexpected text in InfoTimeDestination:" << text;
}

QDateTime InfoTimeDestination::dateTime() const
{
    // Seconds are set to 0, and an omitted hour and minute mean midnight: 2009, 3, 5 alone gives
    // 2009-03-05 00:00.
    return QDateTime(QDate(m_year, m_month, m_day), QTime(m_hour, m_minute, 0, 0));
}

} // namespace RtfReader
