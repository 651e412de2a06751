/*
 * Reads a GUID text through QUuid and copies its fields into the COM-style struct.
 */
#include "XKQCom.h"

#include <QUuid>

GUID guidFromString(const char *text)
{
    const QUuid uuid{QLatin1String(text)};
    GUID guid{};
    guid.Data1 = uuid.data1;
    guid.Data2 = uuid.data2;
    guid.Data3 = uuid.data3;
    std::memcpy(guid.Data4, uuid.data4, sizeof(guid.Data4));
    return guid;
}
