// Constants every form of a sub-model definition shares.
#pragma once

#include <QString>
#include <QStringList>

namespace tvqsubmodel {

// The format version the writers write and the readers return to after a read.
inline QString currentVersionText()
{
    return QStringLiteral("2.0.9");
}
constexpr unsigned currentVersion = (2u << 16) | (0u << 8) | 9u;

// The database of a source table whose database name is empty.
inline QString defaultDatabaseName()
{
    return QStringLiteral("Business");
}

// The separator of the table's name lists in their text form.
inline QString nameListSeparator()
{
    return QStringLiteral(",");
}

// Splits at the separator keeping empty parts; an empty text gives an empty list.
inline QStringList splitNameList(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(nameListSeparator());
}

} // namespace tvqsubmodel
