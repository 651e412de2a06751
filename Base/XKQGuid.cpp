/*
 * Converts GUIDs by way of QUuid, which does the parsing, printing, creating and ordering;
 * guidToUuid and uuidToGuid copy the fields between the two types, and most other functions are
 * built on them.
 */
#include "XKQGuid.h"

#include <cstring>

GUID guidFromString(const QString &text)
{
    return uuidToGuid(QUuid(text));
}

QString guidToString(const GUID &guid)
{
    return guidToUuid(guid).toString();
}

bool isGuidString(const QString &text)
{
    // The text of the null GUID also gives false, as it parses to a null QUuid.
    return !QUuid(text).isNull();
}

GUID newGuid()
{
    return uuidToGuid(QUuid::createUuid());
}

QString newGuidString()
{
    return QUuid::createUuid().toString();
}

QUuid guidToUuid(const GUID &guid)
{
    const auto *d = guid.Data4;
    return QUuid(guid.Data1, guid.Data2, guid.Data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6],
                 d[7]);
}

GUID uuidToGuid(const QUuid &uuid)
{
    GUID guid{};
    guid.Data1 = uuid.data1;
    guid.Data2 = uuid.data2;
    guid.Data3 = uuid.data3;
    std::memcpy(guid.Data4, uuid.data4, sizeof guid.Data4);
    return guid;
}

QVariant guidToVariant(const GUID &guid)
{
    return QVariant(guidToUuid(guid));
}

GUID variantToGuid(const QVariant &value)
{
    // A variant that cannot be read as a UUID gives the null GUID.
    return uuidToGuid(value.toUuid());
}

GUID guidFromBytes(const QByteArray &text)
{
    return uuidToGuid(QUuid(text));
}

// The bytes are the 38 characters of the text form with its braces, not the 16 raw bytes.
QByteArray guidToBytes(const GUID &guid)
{
    return guidToUuid(guid).toByteArray();
}

bool sameGuid(const GUID &a, const GUID &b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

int compareGuid(const GUID &a, const GUID &b)
{
    const QUuid ua = guidToUuid(a);
    const QUuid ub = guidToUuid(b);
    if (ua > ub)
        return 1;
    return ua < ub ? -1 : 0;
}
