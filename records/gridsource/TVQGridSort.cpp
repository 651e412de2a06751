/*
 * Turns the text of a sort order into entries and the texts of cells into typed keys, and compares
 * two such keys. A sort first parses its field names, then makes each key once with sortKeyValue()
 * and compares the results with compareSortKeys(). Both calls need the same kind, since a kind
 * fills just the members that its own comparison reads.
 */
#include "TVQGridSort.h"

#include "TVQException.h"
#include "XKQDateTime.h"
#include "XKQGuid.h"
#include "XKQTr.h"

#include <QCollator>
#include <QDateTime>
#include <QStringList>

namespace {

const QString dateTimeFormat = QStringLiteral("yyyy-M-d hh:mm:ss");

// Equal within the tolerance sort keys have always been compared with.
int compareNumbers(double a, double b)
{
    // The tolerance is absolute: 0.1 + 0.2 and 0.3 differ by about 5.6e-17 and count as equal.
    if (qAbs(a - b) <= 1e-12)
        return 0;
    return a < b ? -1 : 1;
}

// Takes 64 bits because date keys are subtracted: 30 days are 2,592,000,000 ms, more than an int
// holds.
int sign(qint64 value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Built once, at the first text comparison, and reused for later pairs.
const QCollator &collator()
{
    static const QCollator instance;
    return instance;
}

[[noreturn]] void raiseInvalidOrder(const QString &text)
{
    throw TVQException(TVQ::tr("Invalid Sequencing Field Name [%1]").arg(text), -1);
}

} // namespace

TVQSortEntry parseSortEntry(const QString &entry, const QString &errorText)
{
    if (!entry.contains(QLatin1Char(' ')))
        return {entry.trimmed(), false};
    // Exactly one blank must separate name and order word: "Code Desc" gives "Code" and "Desc",
    // while two blanks put an empty word second and raise the error.
    const QStringList pieces = entry.split(QLatin1Char(' '));
    const QString order = pieces.value(1);
    if (QString::localeAwareCompare(order, QStringLiteral("Asc")) == 0)
        return {pieces.first(), false};
    if (QString::localeAwareCompare(order, QStringLiteral("Desc")) == 0)
        return {pieces.first(), true};
    raiseInvalidOrder(errorText);
}

QVector<TVQSortEntry> parseSortFieldNames(const QString &text)
{
    QVector<TVQSortEntry> entries;
    // An empty text still yields one entry, with an empty name.
    for (const QString &part : text.split(QLatin1Char(';')))
        entries.append(parseSortEntry(part, text));
    return entries;
}

TVQSortKeyValue sortKeyValue(int kind, const QString &text)
{
    TVQSortKeyValue value;
    value.text = text;
    switch (kind) {
    case skInteger:
    case skInt64:
        value.integer = text.toLongLong(&value.whole);
        // The unformatted value, read whole: a formatted "1,234.50" must not read as 0.
        value.number = text.toDouble();
        break;
    case skFloat:
        value.number = text.toDouble();
        break;
    case skBoolean:
        value.flag = text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        break;
    case skDateTime:
        value.integer = strToDateTime(text, dateTimeFormat).toMSecsSinceEpoch();
        break;
    default:
        break;
    }
    return value;
}

int compareSortKeys(int kind, const TVQSortKeyValue &x, const TVQSortKeyValue &y)
{
    switch (kind) {
    case skInteger:
    case skInt64:
        // Both texts must be whole numbers for the exact way: 9007199254740993 and
        // 9007199254740992 differ here but are equal as doubles. With "3" against "2.5" the
        // doubles decide.
        if (x.whole && y.whole)
            return x.integer == y.integer ? 0 : (x.integer > y.integer ? 1 : -1);
        return compareNumbers(x.number, y.number);
    case skFloat:
        return compareNumbers(x.number, y.number);
    case skText:
        return sign(collator().compare(x.text, y.text));
    case skBoolean:
        return x.flag == y.flag ? 0 : (x.flag ? 1 : -1);
    case skDateTime:
        return sign(x.integer - y.integer);
    case skGuid:
        return sign(compareGuid(guidFromString(x.text), guidFromString(y.text)));
    default:
        return 0;
    }
}
