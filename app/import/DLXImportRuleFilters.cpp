/*
 * Builds filter texts that select records by a list of ids, one bracketed comparison per id joined
 * with "or".
 */
#include "DLXImportRuleFilters.h"

#include <QStringList>

namespace {

QString term(const QString &field, const QString &value)
{
    return QStringLiteral("(%1 = %2)").arg(field, value);
}

} // namespace

QString orFilter(const QString &field, const QVector<qint64> &values, qint64 whenEmpty)
{
    if (values.isEmpty())
        return term(field, QString::number(whenEmpty));
    QStringList terms;
    for (qint64 value : values)
        terms.append(term(field, QString::number(value)));
    // The ids 6 and 7 give "(SpecialtyID = 6)or(SpecialtyID = 7)".
    return terms.join(QStringLiteral("or"));
}

QString specialtyFilter(const QString &specialtyIdList)
{
    QVector<qint64> ids;
    // An empty text still splits into one part, which reads as 0, so orFilter() gets at least one
    // id from here.
    for (const QString &part : specialtyIdList.split(QLatin1Char(',')))
        ids.append(part.toInt());
    return orFilter(QStringLiteral("SpecialtyID"), ids, 0);
}

QString quantitySpecialtyFilter(const QString &specialtyIdList)
{
    QStringList terms;
    for (const QString &part : specialtyIdList.split(QLatin1Char(',')))
        terms.append(term(QStringLiteral("SpecialtyID"), QString::number(part.toULongLong())));
    return terms.join(QStringLiteral("or "));
}
