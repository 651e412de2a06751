// Tests on QVariant type ids, comparison for sorting, and new key values.
#pragma once

#include <QDateTime>
#include <QVariant>
#include <QVector>

bool isCharVariantType(int type);
bool isShortVariantType(int type);
bool isIntVariantType(int type);
bool isIntegerVariantType(int type);
bool isFloatVariantType(int type);
bool isNumberVariantType(int type);
bool isDateTimeVariantType(int type);
bool isUnsignedVariantType(int type);
bool isUuidVariantType(int type);

bool variantIsNull(const QVariant &value);
bool variantEqual(const QVariant &a, const QVariant &b);
// -1, 0 or 1 (a text pair gives the locale comparison's own value); an invalid variant is the
// smallest. Throws XKQException when the two types cannot be compared.
int compareVariants(const QVariant &a, const QVariant &b);
int compareInt64(qint64 a, qint64 b);
int compareUInt64(quint64 a, quint64 b);
int compareFloat(double a, double b);
int compareDateTime(const QDateTime &a, const QDateTime &b);
// A new value of the same kind: numbers plus one, texts, bytes and uuids a new GUID.
QVariant nextVariantValue(const QVariant &value);
QVariant variantListFromVector(const QVector<QVariant> &values);
