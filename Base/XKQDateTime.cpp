/*
 * Converts between Qt dates and day numbers, whose whole part counts days and whose fraction is
 * the time of day. Reading a day number splits it into whole days and rounded milliseconds, and
 * the helpers for single parts, texts and DOS stamps build on that split. Writing one adds the
 * days since day zero to the time's share of a day. Invalid input travels as Qt's invalid values,
 * so the checks sit at the conversions and not in each helper.
 */
#include "XKQDateTime.h"

#include "XKQMath.h"

#include <cmath>

namespace {

constexpr qint64 msecsPerDay = 86400000;
// Day numbers past this are no date (QDate ends some two billion years out). Refusing them
// first also keeps the day count within 64 bits and within what QDate can add.
constexpr double maxDayNumber = 1e12;

bool isDayNumber(double value)
{
    return std::fabs(value) <= maxDayNumber; // false for NaN too
}

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

// Rounding can reach a full day: 0.999999999 is 86399999.9 ms and gives 86400000. Callers must
// therefore reduce the result before passing it to timeOfMsecs.
qint64 fractionMsecs(double value)
{
    return roundHalfEven(fracPart(value) * double(msecsPerDay));
}

// Needs less than a day of milliseconds, since hour 24 would make the time invalid. 45296789
// splits into 12:34:56.789.
QTime timeOfMsecs(qint64 ms)
{
    const qint64 s = ms / 1000;
    const qint64 m = s / 60;
    const qint64 h = m / 60;
    return QTime(int(h), int(m % 60), int(s % 60), int(ms % 1000));
}

QString beforeFirstBlank(const QString &text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace

// Qt answers 0 for an invalid date, which is also the number of 1899-12-30.
qint64 dateToDays(const QDate &date)
{
    return dayZero().daysTo(date);
}

QDate daysToDate(qint64 days)
{
    if (!isDayNumber(double(days)))
        return QDate();
    return dayZero().addDays(days);
}

QTime timeFromFraction(double value)
{
    if (!std::isfinite(value))
        return QTime();
    // A fraction rounded up to a full day wraps to 00:00 here, as there is no date to carry into.
    return timeOfMsecs(fractionMsecs(value) % msecsPerDay);
}

double timeToFraction(const QTime &time)
{
    if (!time.isValid())
        return 0.0;
    const qint64 ms =
        time.hour() * 3600000LL + time.minute() * 60000LL + time.second() * 1000LL + time.msec();
    return double(ms) / double(msecsPerDay);
}

QDateTime doubleToDateTime(double value)
{
    if (!isDayNumber(value))
        return QDateTime();
    const qint64 ms = fractionMsecs(value);
    // The division is 1 only when the fraction rounded up to a full day: 1.999999999 becomes day 1
    // + 1 = 2, midnight of 1900-01-01.
    const qint64 days = truncToInt64(value) + ms / msecsPerDay;
    return QDateTime(daysToDate(days), timeOfMsecs(ms % msecsPerDay), Qt::LocalTime);
}

double dateTimeToDouble(const QDateTime &dateTime)
{
    return double(dateToDays(dateTime.date())) + timeToFraction(dateTime.time());
}

int yearOfValue(double value)
{
    // For a value that is no date this gives 0, Qt's answer for an invalid date; the month, week
    // and day helpers do the same.
    return doubleToDateTime(value).date().year();
}

int monthOfValue(double value)
{
    return doubleToDateTime(value).date().month();
}

int weekOfValue(double value)
{
    return doubleToDateTime(value).date().weekNumber();
}

int dayOfValue(double value)
{
    return doubleToDateTime(value).date().day();
}

int hourOfValue(double value)
{
    // Works from the fraction alone, so the day limit does not apply. A value that is not finite
    // gives -1, Qt's answer for an invalid time, as it does for minutes, seconds and milliseconds.
    return timeFromFraction(value).hour();
}

int minuteOfValue(double value)
{
    return timeFromFraction(value).minute();
}

int secondOfValue(double value)
{
    return timeFromFraction(value).second();
}

int msecOfValue(double value)
{
    return timeFromFraction(value).msec();
}

QString dateTimeToStr(const QDateTime &dateTime, const QString &format)
{
    if (dateTime.time() == QTime(0, 0))
        return dateTime.toString(beforeFirstBlank(format));
    return dateTime.toString(format);
}

QDateTime strToDateTime(const QString &text, const QString &format)
{
    const QString used = text.contains(QLatin1Char(' ')) ? format : beforeFirstBlank(format);
    const QDateTime parsed = QDateTime::fromString(text, used);
    // "2024-05-01T08:30:00" has no blank, fails against the date part alone and is then read as
    // ISO 8601.
    return parsed.isValid() ? parsed : QDateTime::fromString(text, Qt::ISODate);
}

double strToDateTimeValue(const QString &text)
{
    // The single M and d accept one or two digits, so "2024-5-1" and "2024-05-01" both parse. A
    // text that cannot be read gives 0.
    return dateTimeToDouble(strToDateTime(text, QStringLiteral("yyyy-M-d hh:mm:ss")));
}

QString dateTimeValueToStr(double value)
{
    return dateTimeToStr(doubleToDateTime(value), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool sameDateTimeValue(double a, double b)
{
    // The limit is 1 / 86400000, one millisecond as a fraction of a day.
    return std::fabs(a - b) < 1.1574074074074074e-8;
}

int compareDateTimeValue(double a, double b)
{
    if (sameDateTimeValue(a, b))
        return 0;
    return a < b ? -1 : 1;
}

double dosDateTimeToValue(quint32 dos)
{
    // The high half holds seven bits of years since 1980, four of month and five of day; the low
    // half holds five of hour, six of minute and five of seconds divided by two.
    const QDate date(int(dos >> 25) + 1980, int(dos >> 21) & 0x0F, int(dos >> 16) & 0x1F);
    const QTime time(int(dos >> 11) & 0x1F, int(dos >> 5) & 0x3F, int(dos & 0x1F) * 2);
    return dateTimeToDouble(QDateTime(date, time, Qt::LocalTime));
}

quint32 valueToDosDateTime(double value)
{
    const QDateTime dateTime = doubleToDateTime(value);
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // Seven bits end at 1980 + 127 = 2107. An invalid date has year 0 and is turned away here as
    // well.
    if (date.year() < 1980 || date.year() > 2107)
        return 0;
    // Seconds are stored halved, so an odd one is rounded down: 11 is stored as 5 and read back as
    // 10.
    return quint32(date.year() - 1980) << 25 | quint32(date.month()) << 21 |
           quint32(date.day()) << 16 | quint32(time.hour()) << 11 | quint32(time.minute()) << 5 |
           quint32(time.second() / 2);
}
