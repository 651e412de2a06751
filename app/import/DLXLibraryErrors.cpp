/*
 * Each reader passes a zeroed buffer to its library and trims the text, so a call that writes
 * nothing yields an empty string, for which withReason() returns the message alone.
 */
#include "DLXLibraryErrors.h"

#include <iKAT.h>
#include <stepweave/Stepweave.h>

QString ifcEngineError()
{
    char reason[1024] = "";
    Stepweave_GetLastError(reason, int(sizeof reason));
    return QString::fromUtf8(reason).trimmed();
}

QString ifcEngineUnreadSchema()
{
    char schema[256] = "";
    Stepweave_GetLastUnreadSchema(schema, int(sizeof schema));
    return QString::fromUtf8(schema).trimmed();
}

QString packageLibraryError()
{
    char16_t reason[IKAT_LAST_ERROR_CAPACITY] = {};
    // The call takes no length, so the buffer has the library's own capacity.
    iGetLastError(reason);
    return QString::fromUtf16(reason).trimmed();
}

QString withReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}
