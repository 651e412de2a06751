/*
 * Interprets clipboard field names as plain text, without a schema and without shared state. The
 * bound and the target name differ only in the position at which "&" is looked for. An exclusion
 * list in an unexpected form gives an empty list and no error.
 */
#include "TVQClipbrdFieldName.h"

namespace tvq {

namespace {

// Splits at the commas outside quoted texts and bracketed or parenthesised groups.
QStringList splitTopLevel(const QString &text)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar ch : text) {
        // Inside a quoted text only the same quote character ends it, so commas, brackets and the
        // other quote character are kept as text.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('[') || ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(']') || ch == QLatin1Char(')')) {
            --depth;
        } else if (ch == QLatin1Char(',') && depth == 0) {
            parts.append(current.trimmed());
            current.clear();
            continue;
        }
        current += ch;
    }
    // The last part has no comma after it. Empty parts are kept: "A,,B" gives A, an empty text and
    // B.
    parts.append(current.trimmed());
    return parts;
}

// The name after the first two characters when the character at position is "&".
QString withoutPrefix(const QString &fieldName, int position)
{
    return fieldName.size() > position && fieldName.at(position) == QLatin1Char('&')
               ? fieldName.mid(2)
               : fieldName;
}

} // namespace

QString clipbrdFieldBoundName(const QString &fieldName)
{
    return withoutPrefix(fieldName, 0);
}

QString clipbrdFieldTargetName(const QString &fieldName)
{
    return withoutPrefix(fieldName, 1);
}

bool isAllFieldsMarker(const QString &fieldName)
{
    return fieldName.startsWith(QLatin1Char('*'));
}

QStringList allFieldsExclusions(const QString &fieldName)
{
    if (!isAllFieldsMarker(fieldName))
        return {};
    QString rest = fieldName.mid(1).trimmed();
    // "* - [A; B]" becomes "- [A, B]" here, then "[A, B]", then "A, B", and is split into A and B.
    rest.replace(QLatin1Char(';'), QLatin1Char(','));
    if (!rest.startsWith(QLatin1Char('-')))
        return {};
    rest = rest.mid(1).trimmed();
    if (!rest.startsWith(QLatin1Char('[')) || !rest.endsWith(QLatin1Char(']')))
        return {};
    const QString list = rest.mid(1, rest.size() - 2).trimmed();
    return list.isEmpty() ? QStringList() : splitTopLevel(list);
}

bool containsIgnoringCase(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace tvq
