// Dates as day numbers: days since 1899-12-30 plus the time of day as a fraction, the form in
// which the record framework, the grids and the ZIP container pass dates around.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// A day number beyond a trillion days (or one that is not finite) is no date: the conversions
// from day numbers answer an invalid date, time or date and time for it.
qint64 dateToDays(const QDate &date);
QDate daysToDate(qint64 days);
QTime timeFromFraction(double value); // invalid only for a value that is not finite
double timeToFraction(const QTime &time);
// A fraction that rounds up to a whole day moves on to midnight of the next day.
QDateTime doubleToDateTime(double value);
double dateTimeToDouble(const QDateTime &dateTime);

int yearOfValue(double value);
int monthOfValue(double value);
int weekOfValue(double value); // ISO 8601 week number
int dayOfValue(double value);
int hourOfValue(double value);
int minuteOfValue(double value);
int secondOfValue(double value);
int msecOfValue(double value);

// At exactly midnight only the format's part before its first blank (the date) is used.
QString dateTimeToStr(const QDateTime &dateTime, const QString &format);
// A text without a blank is read with the format's date part; ISO 8601 is the fallback.
QDateTime strToDateTime(const QString &text, const QString &format);
double strToDateTimeValue(const QString &text);
QString dateTimeValueToStr(double value);
// Equal within one millisecond.
bool sameDateTimeValue(double a, double b);
int compareDateTimeValue(double a, double b);

// MS-DOS stamps of ZIP entries: 0 for a value outside the years 1980 to 2107.
double dosDateTimeToValue(quint32 dos);
quint32 valueToDosDateTime(double value);
