// Building texts from values: placeholder substitution, a printf-like format over variants and
// float format patterns ("#,##0.00;'('0.00')';'zero'").
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Replaces the first occurrence of the placeholder by the value; without one, fills the
// lowest %1..%99 marker as QString::arg does.
QString formatArg(const QString &format, const QString &value, const QString &placeholder);
QString formatArgChar(const QString &format, QChar value, const QString &placeholder);
QString formatInt(const QString &format, int value);        // placeholder "%d"
QString formatInt64(const QString &format, qint64 value);   // placeholder "%ld"
QString formatUInt64(const QString &format, quint64 value); // placeholder "%ld"
QString formatDouble(const QString &format, double value);  // placeholder "%lf"

// Two-character directives only (%s %d %u %f %g %n %m %x and %%): no widths or precisions.
// Throws XKQException (code -1) when a directive has no argument or one of the wrong type.
QString format(const QString &format, const QList<QVariant> &arguments);

// Renders the value through digit placeholders '#' and '0', with up to three ';'-separated
// sections for positive, negative and zero values. Literal text must be quoted.
QString formatFloat(const QString &format, double value);
