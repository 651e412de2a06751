/*
 * Tells expressions from plain text by the first character and removes the expression mark.
 */
#include "XKQGridExpression.h"

bool isPlainText(const QString &text)
{
    // The empty test comes first because at(0) needs at least one character.
    return text.isEmpty() || text.at(0) != QLatin1Char('=');
}

QString stripExpressionPrefix(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('=')))
        return trimmed.mid(1);
    return trimmed;
}
