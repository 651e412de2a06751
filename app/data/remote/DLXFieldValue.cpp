/*
 * Maps engine type codes to value classes and moves each value through a device as a null byte
 * and, when set, a typed payload. create() picks the class; the value starts null until a typed
 * setter or a load fills it. For texts and the smaller integers the stored type code decides the
 * payload's form, so load and save must list the same cases. The getters test the null state
 * first, so a payload left from before setNull() stays hidden. sameValue() makes the shared checks
 * and leaves the payload to each class.
 */
#include "DLXFieldValue.h"

#include "DLXChangeLogStream.h"
#include "XKQDateTime.h"
#include "XKQException.h"
#include "XKQFormat.h"

#include <cstring>
#include <typeinfo>

using namespace changelogio;

namespace {

constexpr int kShortTextType = 0;
constexpr int kDateTimeType = 9;
constexpr int kLongTextType = 10;
constexpr int kBlobType = 11;

template<class T>
const T &same(const DLXFieldValue &other)
{
    // The cast is unchecked and relies on sameValue() having compared the classes first.
    return static_cast<const T &>(other);
}

} // namespace

int changeLogDataType(int engineDataType)
{
    // The accepted codes must match those for which create() returns an object. The gaps 12 and 14
    // become 100, as do negative codes.
    if ((engineDataType >= 0 && engineDataType <= 11) || engineDataType == 13 ||
        engineDataType == 15)
        return engineDataType;
    return DLXFieldValue::NoValueType;
}

// Unknown codes fall to Text along with 0 and 10. Code 12 therefore gives Text here while create()
// returns null for it, so the kind alone does not tell whether a value object exists.
DLXValueKind valueKindOf(int engineDataType)
{
    switch (engineDataType) {
    case 1:
        return DLXValueKind::Boolean;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return DLXValueKind::Integer;
    case 7:
    case 8:
    case 9:
        return DLXValueKind::Float;
    case 11:
        return DLXValueKind::Bytes;
    case 13:
        return DLXValueKind::Int64;
    case 15:
        return DLXValueKind::UInt64;
    default:
        return DLXValueKind::Text;
    }
}

// The code is handed on to the object because one class serves several codes: an integer value
// needs it to choose its width, a float value to tell a date-time from a number.
std::unique_ptr<DLXFieldValue> DLXFieldValue::create(int typeCode)
{
    switch (typeCode) {
    case 0:
    case 10:
        return std::make_unique<DLXStrFieldValue>(typeCode);
    case 11:
        return std::make_unique<DLXBlobFieldValue>(typeCode);
    case 1:
        return std::make_unique<DLXBoolFieldValue>(typeCode);
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return std::make_unique<DLXIntFieldValue>(typeCode);
    case 7:
    case 8:
    case 9:
        return std::make_unique<DLXFloatFieldValue>(typeCode);
    case 13:
        return std::make_unique<DLXInt64FieldValue>(typeCode);
    case 15:
        return std::make_unique<DLXUInt64FieldValue>(typeCode);
    default:
        return nullptr;
    }
}

bool DLXFieldValue::sameValue(const DLXFieldValue &other) const
{
    // Equal classes make the casts in samePayload valid. The type code itself is not compared, so
    // 5 as type 2 (int32) equals 5 as type 3 (int16).
    if (typeid(*this) != typeid(other) || isNull() != other.isNull())
        return false;
    return isNull() || samePayload(other);
}

bool DLXFieldValue::loadNullByte(QIODevice *device)
{
    // Any nonzero byte reads as null, while saving writes exactly 1.
    m_isNull = read<quint8>(device) != 0;
    return !m_isNull;
}

bool DLXFieldValue::saveNullByte(QIODevice *device) const
{
    write<quint8>(device, m_isNull ? 1 : 0);
    return !m_isNull;
}

// Texts

std::unique_ptr<DLXFieldValue> DLXStrFieldValue::clone() const
{
    return std::make_unique<DLXStrFieldValue>(*this);
}

void DLXStrFieldValue::setAsString(const QString &text)
{
    // An empty text still counts as set. asString() is empty in both cases, so only isNull() tells
    // them apart, and the device does too: a null short text is the single byte 1, an empty one
    // the bytes 0 and 0.
    m_value = text;
    markSet();
}

bool DLXStrFieldValue::samePayload(const DLXFieldValue &other) const
{
    return m_value == same<DLXStrFieldValue>(other).m_value;
}

void DLXStrFieldValue::loadFromStream(QIODevice *device)
{
    if (!loadNullByte(device))
        return;
    switch (dataType()) {
    case kShortTextType:
        m_value = readShortText(device);
        break;
    case kLongTextType:
    // create() gives type 11 to the blob class, so this case serves a text value constructed with
    // that code directly.
    case kBlobType:
        m_value = readLongText(device);
        break;
    default:
        break;
    }
}

void DLXStrFieldValue::saveToStream(QIODevice *device) const
{
    if (!saveNullByte(device))
        return;
    switch (dataType()) {
    case kShortTextType:
        writeShortText(device, m_value);
        break;
    case kLongTextType:
    case kBlobType:
        writeLongText(device, m_value);
        break;
    default:
        break;
    }
}

// Blobs

std::unique_ptr<DLXFieldValue> DLXBlobFieldValue::clone() const
{
    return std::make_unique<DLXBlobFieldValue>(*this);
}

void DLXBlobFieldValue::setAsBytes(const QByteArray &bytes)
{
    m_value = bytes;
    markSet();
}

// Two lower-case hex digits per byte: the bytes 0A FF give "0aff". This goes one way, since the
// class keeps the base's empty setAsString() and setting such a text changes nothing.
QString DLXBlobFieldValue::asString() const
{
    return isNull() ? QString() : QString::fromLatin1(m_value.toHex());
}

bool DLXBlobFieldValue::samePayload(const DLXFieldValue &other) const
{
    return m_value == same<DLXBlobFieldValue>(other).m_value;
}

void DLXBlobFieldValue::loadFromStream(QIODevice *device)
{
    if (loadNullByte(device))
        m_value = readBlock(device);
}

void DLXBlobFieldValue::saveToStream(QIODevice *device) const
{
    if (saveNullByte(device))
        writeBlock(device, m_value);
}

// Booleans

std::unique_ptr<DLXFieldValue> DLXBoolFieldValue::clone() const
{
    return std::make_unique<DLXBoolFieldValue>(*this);
}

void DLXBoolFieldValue::setAsBoolean(bool value)
{
    m_value = value;
    markSet();
}

QString DLXBoolFieldValue::asString() const
{
    if (isNull())
        return QString();
    return m_value ? QStringLiteral("True") : QStringLiteral("False");
}

// Accepts what asString() gives for a set value, but not the empty text it gives for null. When it
// throws, the value and its null state are unchanged.
void DLXBoolFieldValue::setAsString(const QString &text)
{
    if (text == QLatin1String("True"))
        setAsBoolean(true);
    else if (text == QLatin1String("False"))
        setAsBoolean(false);
    else
        raiseXKQException(formatArg(QStringLiteral("不能解析值: %s"), text, QStringLiteral("%s")));
}

bool DLXBoolFieldValue::samePayload(const DLXFieldValue &other) const
{
    return m_value == same<DLXBoolFieldValue>(other).m_value;
}

void DLXBoolFieldValue::loadFromStream(QIODevice *device)
{
    if (loadNullByte(device))
        m_value = read<quint8>(device) != 0;
}

void DLXBoolFieldValue::saveToStream(QIODevice *device) const
{
    if (saveNullByte(device))
        write<quint8>(device, m_value ? 1 : 0);
}

// Integers

std::unique_ptr<DLXFieldValue> DLXIntFieldValue::clone() const
{
    return std::make_unique<DLXIntFieldValue>(*this);
}

void DLXIntFieldValue::setAsInteger(qint32 value)
{
    m_value = value;
    markSet();
}

QString DLXIntFieldValue::asString() const
{
    return isNull() ? QString() : QString::number(m_value);
}

void DLXIntFieldValue::setAsString(const QString &text)
{
    // Text that is not a decimal number within range gives 0, and the value then counts as set,
    // not null.
    setAsInteger(text.toInt(nullptr, 10));
}

bool DLXIntFieldValue::samePayload(const DLXFieldValue &other) const
{
    return m_value == same<DLXIntFieldValue>(other).m_value;
}

void DLXIntFieldValue::loadFromStream(QIODevice *device)
{
    if (!loadNullByte(device))
        return;
    // The code chooses width and sign before the value is widened to 32 bits: the bytes FF FF
    // become -1 as type 3 and 65535 as type 6.
    switch (dataType()) {
    case 2:
        m_value = read<qint32>(device);
        break;
    case 3:
    case 5:
        m_value = read<qint16>(device);
        break;
    case 4:
        m_value = read<quint8>(device);
        break;
    case 6:
        m_value = read<quint16>(device);
        break;
    default:
        break;
    }
}

void DLXIntFieldValue::saveToStream(QIODevice *device) const
{
    if (!saveNullByte(device))
        return;
    // The casts below keep only the low bits, so a value has to lie in its type's range to read
    // back the same: as type 4, 200 returns as 200, but 300 would return as 44.
    switch (dataType()) {
    case 2:
        write<qint32>(device, m_value);
        break;
    case 3:
    case 5:
        write<qint16>(device, qint16(m_value));
        break;
    case 4:
        write<quint8>(device, quint8(m_value));
        break;
    case 6:
        write<quint16>(device, quint16(m_value));
        break;
    default:
        break;
    }
}

// 64-bit integers

std::unique_ptr<DLXFieldValue> DLXInt64FieldValue::clone() const
{
    return std::make_unique<DLXInt64FieldValue>(*this);
}

void DLXInt64FieldValue::setAsInt64(qint64 value)
{
    m_value = value;
    markSet();
}

QString DLXInt64FieldValue::asString() const
{
    return isNull() ? QString() : QString::number(m_value);
}

void DLXInt64FieldValue::setAsString(const QString &text)
{
    setAsInt64(text.toLongLong(nullptr, 10));
}

bool DLXInt64FieldValue::samePayload(const DLXFieldValue &other) const
{
    return m_value == same<DLXInt64FieldValue>(other).m_value;
}

void DLXInt64FieldValue::loadFromStream(QIODevice *device)
{
    if (loadNullByte(device))
        m_value = read<qint64>(device);
}

void DLXInt64FieldValue::saveToStream(QIODevice *device) const
{
    if (saveNullByte(device))
        write<qint64>(device, m_value);
}

// The payload has the same eight bytes as the signed class, but their meaning differs: eight FF
// bytes are 18446744073709551615 here and -1 there. As the classes differ, sameValue() never
// treats a signed and an unsigned value as equal.
std::unique_ptr<DLXFieldValue> DLXUInt64FieldValue::clone() const
{
    return std::make_unique<DLXUInt64FieldValue>(*this);
}

void DLXUInt64FieldValue::setAsUInt64(quint64 value)
{
    m_value = value;
    markSet();
}

QString DLXUInt64FieldValue::asString() const
{
    return isNull() ? QString() : QString::number(m_value);
}

void DLXUInt64FieldValue::setAsString(const QString &text)
{
    setAsUInt64(text.toULongLong(nullptr, 10));
}

bool DLXUInt64FieldValue::samePayload(const DLXFieldValue &other) const
{
    return m_value == same<DLXUInt64FieldValue>(other).m_value;
}

void DLXUInt64FieldValue::loadFromStream(QIODevice *device)
{
    if (loadNullByte(device))
        m_value = read<quint64>(device);
}

void DLXUInt64FieldValue::saveToStream(QIODevice *device) const
{
    if (saveNullByte(device))
        write<quint64>(device, m_value);
}

// Floats and date-times

std::unique_ptr<DLXFieldValue> DLXFloatFieldValue::clone() const
{
    return std::make_unique<DLXFloatFieldValue>(*this);
}

void DLXFloatFieldValue::setAsFloat(double value)
{
    m_value = value;
    markSet();
}

QString DLXFloatFieldValue::asString() const
{
    if (isNull())
        return QString();
    // Always with the time: the base helper's short form drops it at midnight.
    if (dataType() == kDateTimeType)
        return doubleToDateTime(m_value).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Six significant digits, so 1234567 becomes "1.23457e+06". Passing this text back to
    // setAsString() can therefore lose digits.
    return QString::number(m_value, 'g', 6);
}

void DLXFloatFieldValue::setAsString(const QString &text)
{
    setAsFloat(dataType() == kDateTimeType ? strToDateTimeValue(text) : text.toDouble());
}

bool DLXFloatFieldValue::samePayload(const DLXFieldValue &other) const
{
    // As numbers: 1.0000001 and 1.0000002 differ although their 6-digit texts agree.
    const double theirs = same<DLXFloatFieldValue>(other).m_value;
    // NaN is unequal even to itself, so the second half is true just when both are NaN. Without it
    // an unchanged NaN would compare as different.
    return m_value == theirs || (m_value != m_value && theirs != theirs);
}

void DLXFloatFieldValue::loadFromStream(QIODevice *device)
{
    if (!loadNullByte(device))
        return;
    // All three float types take eight bytes. The double travels as its bit pattern in an integer,
    // so that the byte order can be fixed without changing the value: 1.0 is six zero bytes, then
    // F0 3F.
    const quint64 bits = read<quint64>(device);
    std::memcpy(&m_value, &bits, sizeof m_value);
}

void DLXFloatFieldValue::saveToStream(QIODevice *device) const
{
    if (!saveNullByte(device))
        return;
    quint64 bits;
    std::memcpy(&bits, &m_value, sizeof bits);
    write<quint64>(device, bits);
}
