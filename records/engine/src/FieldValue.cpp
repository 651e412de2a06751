/*
 * Converts field values between what callers supply, the single form stored for each data type,
 * and what readers ask for. On the way in, toStorage parses by data type and throws when a value
 * doesn't fit. On the way out the readers are lenient and answer zero, false or a null id for data
 * they can't read. Date-times are stored as a double counting days from a fixed base, so parsing
 * and output depend on the same two day conversions.
 */
#include "FieldValue.h"

#include "EngineErrors.h"
#include "TVQEnums.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>

namespace tvqe::values {

namespace {

// Day 0 is 30 December 1899, as in OLE Automation dates, so 2.0 is 1 January 1900. UTC keeps
// daylight-saving shifts out of the day count.
const QDateTime &epoch()
{
    static const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return base;
}

// The ok flag tells a real false from text that is neither, as both return false. Case and outer
// blanks don't matter.
bool parseBoolean(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
        return false;
    *ok = false;
    return false;
}

// A date-time's text: the form it reads as ("yyyy-M-d hh:mm:ss", which also takes zero-padded
// numbers), a date alone, or ISO 8601.
bool parseDateTimeText(const QVariant &value, double *out)
{
    if (value.type() != QVariant::String)
        return false;
    const QString text = value.toString().trimmed();
    // A blank in the text selects the pattern with a time. "2024-03-05T10:00:00" has none, fails
    // as a plain date and is then read as ISO.
    QDateTime dateTime = QDateTime::fromString(
        text, text.contains(QLatin1Char(' ')) ? QStringLiteral("yyyy-M-d hh:mm:ss")
                                              : QStringLiteral("yyyy-M-d"));
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid())
        return false;
    *out = daysOfDateTime(dateTime);
    return true;
}

bool parseDouble(const QVariant &value, double *out)
{
    if (value.type() == QVariant::String) {
        // The C locale makes "1.5" read the same on each machine, whatever its regional settings.
        bool ok = false;
        *out = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        return ok;
    }
    if (value.type() == QVariant::DateTime) {
        *out = daysOfDateTime(value.toDateTime());
        return true;
    }
    bool ok = false;
    *out = value.toDouble(&ok);
    return ok;
}

bool parseInt64(const QVariant &value, qint64 *out)
{
    bool ok = false;
    if (value.type() == QVariant::Double) {
        const double d = value.toDouble();
        // Only whole numbers pass: 5.0 gives 5 and 5.5 fails. The bound lies just under the qint64
        // limit of about 9.22e18, since casting a larger double would be undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) {
            *out = qint64(d);
            return true;
        }
        return false;
    }
    if (value.type() == QVariant::String) {
        *out = value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    if (value.type() == QVariant::ULongLong) {
        *out = qint64(value.toULongLong());
        return true;
    }
    *out = value.toLongLong(&ok);
    return ok;
}

bool parseUInt64(const QVariant &value, quint64 *out)
{
    bool ok = false;
    if (value.type() == QVariant::String) {
        *out = value.toString().trimmed().toULongLong(&ok);
        return ok;
    }
    // A negative number keeps its bits, so -1 becomes 18446744073709551615. parseInt64 does the
    // reverse for unsigned input, which lets a value cross over and return unchanged.
    if (value.type() == QVariant::LongLong || value.type() == QVariant::Int) {
        *out = quint64(value.toLongLong());
        return true;
    }
    qint64 signedValue = 0;
    // Whole doubles reuse the check in parseInt64; others fall through to QVariant's own
    // conversion.
    if (value.type() == QVariant::Double && parseInt64(value, &signedValue)) {
        *out = quint64(signedValue);
        return true;
    }
    *out = value.toULongLong(&ok);
    return ok;
}

bool inRange(int dataType, qint64 v)
{
    using namespace tvq;
    switch (dataType) {
    case dtShortInt:
        return v >= -128 && v <= 127;
    case dtByte:
        return v >= 0 && v <= 255;
    case dtSmallInt:
        return v >= -32768 && v <= 32767;
    case dtWord:
        return v >= 0 && v <= 65535;
    // Covers dtLongInt, which takes the full 32-bit range.
    default:
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    }
}

QVariant toGuidStorage(const QVariant &value, bool *ok)
{
    QUuid uuid;
    // Three forms are accepted: a QUuid, exactly 16 bytes in RFC 4122 order, or text.
    if (value.userType() == qMetaTypeId<QUuid>())
        uuid = value.value<QUuid>();
    else if (value.type() == QVariant::ByteArray && value.toByteArray().size() == 16)
        uuid = QUuid::fromRfc4122(value.toByteArray());
    else
        uuid = QUuid(value.toString().trimmed());
    *ok = !uuid.isNull() || value.toString().trimmed().startsWith(QLatin1String("{00000000"));
    return QVariant::fromValue(uuid);
}

} // namespace

QDateTime dateTimeOfDays(double days)
{
    // A day has 86400000 ms, so 1.5 gives 31 December 1899, 12:00. Rounding stops a fraction
    // slightly below a whole millisecond from losing it.
    return epoch().addMSecs(qint64(std::llround(days * 86400000.0)));
}

double daysOfDateTime(const QDateTime &dateTime)
{
    QDateTime utc = dateTime;
    // Relabels the clock time as UTC without shifting it, so 12:00 local counts as half a day in
    // any time zone.
    utc.setTimeSpec(Qt::UTC);
    return double(epoch().msecsTo(utc)) / 86400000.0;
}

QVariant toStorage(int dataType, const QVariant &value, const QString &fieldName)
{
    using namespace tvq;
    bool ok = true;
    QVariant stored;
    switch (dataType) {
    case dtString:
    case dtText:
        // 17 digits are enough to get the identical double back from the text. toText uses 15 for
        // reading, so 0.1 shows as 0.1 and not 0.10000000000000001.
        stored = value.type() == QVariant::Double ? QString::number(value.toDouble(), 'g', 17)
                                                  : value.toString();
        break;
    case dtBoolean:
        stored =
            value.type() == QVariant::String ? parseBoolean(value.toString(), &ok) : value.toBool();
        break;
    case dtLongInt:
    case dtShortInt:
    case dtByte:
    case dtSmallInt:
    case dtWord: {
        qint64 v = 0;
        // Parsing must succeed before the range is tested: 300 parses but fails for dtByte. The
        // narrowing below is then harmless, as a failed value is discarded by the throw.
        ok = parseInt64(value, &v) && inRange(dataType, v);
        stored = int(v);
        break;
    }
    case dtDouble:
    case dtDecimal: {
        double v = 0;
        ok = parseDouble(value, &v);
        stored = v;
        break;
    }
    case dtDateTime: {
        double v = 0;
        // A number is tried first, so the text "45356" is a day count, while "2024-3-5" is no
        // number and reaches the date parser, which yields the same 45356.
        ok = parseDouble(value, &v) || parseDateTimeText(value, &v);
        stored = v;
        break;
    }
    case dtBlob:
        stored = value.toByteArray();
        break;
    case dtInt64: {
        qint64 v = 0;
        ok = parseInt64(value, &v);
        stored = v;
        break;
    }
    case dtUInt64: {
        quint64 v = 0;
        ok = parseUInt64(value, &v);
        stored = v;
        break;
    }
    case dtGUID:
        stored = toGuidStorage(value, &ok);
        break;
    // Types without a storable value, such as dtTable, end in the exception below.
    default:
        ok = false;
    }
    if (!ok)
        throwFieldValue(fieldName, value.toString());
    return stored;
}

QString toText(int dataType, const QVariant &stored)
{
    // Null data reads as empty text for each type, so it must be caught before the boolean case
    // would say "False".
    if (!stored.isValid())
        return QString();
    switch (dataType) {
    case tvq::dtBoolean:
        return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case tvq::dtDouble:
    case tvq::dtDecimal:
        return QString::number(stored.toDouble(), 'g', 15);
    case tvq::dtDateTime:
        return dateTimeOfDays(stored.toDouble()).toString(QStringLiteral("yyyy-M-d hh:mm:ss"));
    case tvq::dtGUID:
        return toGuid(stored).toString().toUpper();
    case tvq::dtBlob:
        return QString::fromLatin1(stored.toByteArray().toBase64());
    default:
        return stored.toString();
    }
}

double toDouble(const QVariant &stored)
{
    double v = 0;
    return parseDouble(stored, &v) ? v : 0.0;
}

qint64 toInt64(const QVariant &stored)
{
    qint64 v = 0;
    if (parseInt64(stored, &v))
        return v;
    // Reached for fractions and for text holding one: 5.7 gives 5, cut toward zero.
    return qint64(toDouble(stored));
}

quint64 toUInt64(const QVariant &stored)
{
    quint64 v = 0;
    return parseUInt64(stored, &v) ? v : 0;
}

bool toBoolean(const QVariant &stored)
{
    // Text needs the same parser as on the way in, because QVariant would take a word like "no" as
    // true.
    if (stored.type() == QVariant::String) {
        bool ok = false;
        return parseBoolean(stored.toString(), &ok);
    }
    return stored.toBool();
}

QUuid toGuid(const QVariant &stored)
{
    if (stored.userType() == qMetaTypeId<QUuid>())
        return stored.value<QUuid>();
    return QUuid(stored.toString());
}

QVariant toVariant(int dataType, const QVariant &stored)
{
    // Date-times are the one type whose stored form differs from what callers get; null stays an
    // invalid variant and not day 0.
    if (dataType == tvq::dtDateTime && stored.isValid())
        return dateTimeOfDays(stored.toDouble());
    return stored;
}

GUID guidOf(const QUuid &uuid)
{
    GUID guid{};
    // Member-wise copying keeps the numeric parts as numbers, so no byte order has to be handled;
    // uuidOf is the exact inverse.
    guid.Data1 = uuid.data1;
    guid.Data2 = uuid.data2;
    guid.Data3 = uuid.data3;
    std::memcpy(guid.Data4, uuid.data4, sizeof(guid.Data4));
    return guid;
}

QUuid uuidOf(const GUID &guid)
{
    return QUuid(guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                 guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

} // namespace tvqe::values
