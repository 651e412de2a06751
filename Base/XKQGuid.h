// Conversions between Windows GUIDs and Qt's QUuid, their texts ("{8-4-4-4-12}" in lower-case
// hexadecimal), bytes and variants.
#pragma once

#include "XKQCom.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVariant>

// The null GUID when the text is no GUID.
GUID guidFromString(const QString &text);
QString guidToString(const GUID &guid);
bool isGuidString(const QString &text);
GUID newGuid();
QString newGuidString();
QUuid guidToUuid(const GUID &guid);
GUID uuidToGuid(const QUuid &uuid);
QVariant guidToVariant(const GUID &guid);
GUID variantToGuid(const QVariant &value);
GUID guidFromBytes(const QByteArray &text);
QByteArray guidToBytes(const GUID &guid);
bool sameGuid(const GUID &a, const GUID &b);
int compareGuid(const GUID &a, const GUID &b);
