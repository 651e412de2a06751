#pragma once

#include <QString>

// Puts the text where a caller asked for the reason of a failure; a null error asks for none.
inline void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
