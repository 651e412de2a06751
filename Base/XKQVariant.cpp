/*
 * Sorts QVariant type ids into groups, orders two values and makes follow-up key values.
 * compareVariants is the entry to the ordering: it settles invalid values first, then pairs of one
 * type, then mixed integers, then mixed numbers, and raises for the rest. The 64-bit, float and
 * date comparisons share one template and so the results -1, 0 and 1. No state is kept between
 * calls.
 */
#include "XKQVariant.h"

#include "XKQException.h"
#include "XKQGuid.h"
#include "XKQString.h"
#include "XKQTr.h"

#include <QUuid>

namespace {

template<typename T>
int compareOrdered(const T &a, const T &b)
{
    if (a == b)
        return 0;
    return a < b ? -1 : 1;
}

bool isSignedIntegerType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

// Marked noreturn so that a function may end on it without a return value. The text is also the
// key its translations are found by.
[[noreturn]] void raiseTypeMismatch()
{
    raiseXKQException(XKQ::tr("Types dosn`t match"));
}

// Stays in 64-bit integers because a double is no longer exact above 2^53. One unsigned operand is
// enough to choose the unsigned comparison, as a quint64 of 2^63 does not fit a qint64.
int compareIntegers(const QVariant &a, const QVariant &b)
{
    if (isUnsignedVariantType(a.userType()) || isUnsignedVariantType(b.userType()))
        return compareUInt64(a.toULongLong(), b.toULongLong());
    return compareInt64(a.toLongLong(), b.toLongLong());
}

// The caller guarantees equal type ids, so only that of a is read. A type outside these groups,
// such as Bool, raises even against itself.
int compareSameType(const QVariant &a, const QVariant &b)
{
    const int type = a.userType();
    if (isSignedIntegerType(type) || isUnsignedVariantType(type))
        return compareIntegers(a, b);
    if (isFloatVariantType(type))
        return compareFloat(a.toDouble(), b.toDouble());
    if (isDateTimeVariantType(type))
        return compareDateTime(a.toDateTime(), b.toDateTime());
    switch (type) {
    case QMetaType::QByteArray:
        return compareBytes(a.toByteArray(), b.toByteArray());
    case QMetaType::QString:
        return QString::localeAwareCompare(a.toString(), b.toString());
    case QMetaType::QUuid:
        return compareGuid(uuidToGuid(a.toUuid()), uuidToGuid(b.toUuid()));
    default:
        raiseTypeMismatch();
    }
}

} // namespace

bool isCharVariantType(int type)
{
    return type == QMetaType::QChar || type == QMetaType::UChar || type == QMetaType::SChar;
}

bool isShortVariantType(int type)
{
    return type == QMetaType::Short || type == QMetaType::UShort;
}

bool isIntVariantType(int type)
{
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::Long ||
           type == QMetaType::ULong;
}

bool isIntegerVariantType(int type)
{
    return isSignedIntegerType(type) || isUnsignedVariantType(type);
}

bool isFloatVariantType(int type)
{
    return type == QMetaType::Double || type == QMetaType::Float;
}

bool isNumberVariantType(int type)
{
    return isIntegerVariantType(type) || isFloatVariantType(type);
}

bool isDateTimeVariantType(int type)
{
    return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

bool isUnsignedVariantType(int type)
{
    switch (type) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isUuidVariantType(int type)
{
    return type == QMetaType::QUuid;
}

bool variantIsNull(const QVariant &value)
{
    return value.isNull();
}

bool variantEqual(const QVariant &a, const QVariant &b)
{
    return a == b;
}

int compareVariants(const QVariant &a, const QVariant &b)
{
    // Two invalid values give 0; a valid a against an invalid b gives 1 - 0 = 1. A null value that
    // carries a type is still valid and goes on to the comparison by type.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    const int typeA = a.userType();
    const int typeB = b.userType();
    if (typeA == typeB)
        return compareSameType(a, b);
    // Must come before the number test, which integers pass too: as doubles, 9007199254740993 and
    // 9007199254740992 would compare equal. An Int 3 against a Double 3.5 fails here, passes the
    // next test and gives -1.
    if (isIntegerVariantType(typeA) && isIntegerVariantType(typeB))
        return compareIntegers(a, b);
    if (isNumberVariantType(typeA) && isNumberVariantType(typeB))
        return compareFloat(a.toDouble(), b.toDouble());
    raiseTypeMismatch();
}

int compareInt64(qint64 a, qint64 b)
{
    return compareOrdered(a, b);
}

int compareUInt64(quint64 a, quint64 b)
{
    return compareOrdered(a, b);
}

int compareFloat(double a, double b)
{
    return compareOrdered(a, b);
}

int compareDateTime(const QDateTime &a, const QDateTime &b)
{
    return compareOrdered(a, b);
}

// The arithmetic keeps the operand's type, so an Int gives an Int and a ULongLong a ULongLong. A
// type not listed gives an invalid variant.
QVariant nextVariantValue(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
        return value.toInt() + 1;
    case QMetaType::UInt:
        return value.toUInt() + 1u;
    case QMetaType::LongLong:
        return value.toLongLong() + 1;
    case QMetaType::ULongLong:
        return value.toULongLong() + 1u;
    case QMetaType::Double:
        return value.toDouble() + 1.0;
    case QMetaType::QString:
        return QVariant(QUuid::createUuid());
    // The bytes are the 38 characters of the braced text form, not the 16 raw bytes.
    case QMetaType::QByteArray:
        return QUuid::createUuid().toByteArray();
    case QMetaType::QUuid:
        return QVariant(QUuid::createUuid());
    default:
        return {};
    }
}

QVariant variantListFromVector(const QVector<QVariant> &values)
{
    return QVariantList(values.begin(), values.end());
}
