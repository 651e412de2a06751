// Lets GoogleTest print Qt values in failure messages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads belong in the global
// namespace beside the Qt types.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << "bytes \"" << bytes.toStdString() << '"';
}

// The type name tells apart values with equal text, such as int(1) and QString(1).
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}
