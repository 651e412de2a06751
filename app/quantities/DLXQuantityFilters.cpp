/*
 * Builds filter expressions as strings, each condition in its own parentheses so that conditions
 * can be joined.
 */
#include "DLXQuantityFilters.h"

#include "TVQUtils.h"

QString containsFilter(const QString &field, const QString &text)
{
    return QStringLiteral("(POS(LOWER(%1), LOWER(%2)) > 0)").arg(tvq::quotedValue(text), field);
}

QString equalsFilter(const QString &field, const QString &text)
{
    return QStringLiteral("(%1 = %2)").arg(field, tvq::quotedValue(text));
}

QString anyOf(const QStringList &filters)
{
    // Needs no spaces around the operator, since the parentheses separate it: "(a)or(b)". One
    // filter comes back unchanged.
    return filters.join(QLatin1String("or"));
}

QString idFilter(const QList<int> &ids)
{
    // Without this case the list would read "ID in []".
    if (ids.isEmpty())
        return QStringLiteral("(False)");
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const int id : ids)
        numbers.append(QString::number(id));
    return QStringLiteral("(ID in [%1])").arg(numbers.join(QLatin1String(", ")));
}
