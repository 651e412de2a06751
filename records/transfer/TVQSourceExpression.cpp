/*
 * Maps a rule's source text to its form; text that fits no marked form, such as "?x", stays whole
 * as FieldOrExpression.
 */
#include "TVQSourceExpression.h"

namespace tvq {

SourceExpression SourceExpression::parse(const QString &text)
{
    if (text == QLatin1String("?"))
        return {PrecedingMasterKey, QString()};
    if (text == QLatin1String("??"))
        return {OwnerMasterKey, QString()};
    // Tested before the single "&", which would also match "&&Name" and leave "&Name" as the name.
    if (text.startsWith(QLatin1String("&&")))
        return {ExpressionOfField, text.mid(2)};
    if (text.startsWith(QLatin1Char('&')))
        return {ExpressionOfField, text.mid(1)};
    return {FieldOrExpression, text};
}

} // namespace tvq
