/*
 * Turns "grid.sum(Amount)" style calls into text the record engine can compute, or into names of
 * variables for the grid to fill. rewriteGridAggregateCalls picks one of the two forms for the
 * whole text, then rewrites the plain aggregates and after them the distinct calls, each round
 * working on the output of the one before. For the variable form, splitGridAggregateName takes a
 * name apart again, and gridAggregateCall builds an engine aggregate from such parts. Nothing is
 * kept between calls but the compiled patterns.
 */
#include "TVQGridAggregates.h"

#include <QRegularExpression>

namespace tvq {

// Must stay free of underscores, because splitGridAggregateName takes the first one in a name as
// the end of the prefix.
const QLatin1String gridAggregatePrefix("GridTotalExpr");

namespace {

// Plain accepts a field name without dots; Qualified accepts dots as well, and so also matches
// what Plain matches.
enum class Form { Plain, Qualified };

// The field must fill the brackets in ASCII letters, digits and underscores, so a call with a
// blank inside, "grid.sum( A )", is left as it stands.
const QRegularExpression &callPattern(bool distinct, Form form)
{
    // Compiled once, on the first call; returning a reference is sound because the array lives
    // until the program ends.
    static const QRegularExpression patterns[] = {
        QRegularExpression(
            QStringLiteral("grid\\.(sum|count|max|min|average)\\(([_a-zA-Z\\d]+)\\)"),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(
            QStringLiteral("grid\\.(sum|count|max|min|average)\\(([._a-zA-Z\\d]+)\\)"),
            QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("grid\\.(distinct)\\(([_a-zA-Z\\d]+)\\)"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("grid\\.(distinct)\\(([._a-zA-Z\\d]+)\\)"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    // The order of the array matters: distinct adds 2 and Qualified adds 1, so a qualified
    // distinct call takes entry 3.
    return patterns[(distinct ? 2 : 0) + (form == Form::Qualified ? 1 : 0)];
}

// Replaces each call with what make builds from its own function and field. The texts are
// joined, not substituted, so that "%1" in a filter condition stays as it is.
template<class Make>
QString replaceCalls(const QString &text, const QRegularExpression &pattern, bool *wholeCall,
                     Make make)
{
    QString result;
    // End of the last match in the source text. In "A grid.sum(X) B" the match covers 2 to 13, so
    // "A " is copied first and " B" after the loop.
    int from = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Sets the flag and never clears it, so a later pass without a match keeps an earlier hit.
        // "grid.sum(A)" sets it; "grid.sum(A)+1" does not.
        if (wholeCall && match.capturedStart() == 0 && match.capturedLength() == text.size())
            *wholeCall = true;
        result += text.midRef(from, match.capturedStart() - from);
        result += make(match.captured(1), match.captured(2));
        from = match.capturedEnd();
    }
    // Without a match this is the whole text, unchanged.
    return result + text.midRef(from);
}

// "sum(<path>[<condition>])", or "distinct(<path>[<condition>], False)".
QString engineAggregate(const QString &function, const QString &path, const QString &condition)
{
    // Ignores letter case since the patterns do; the function keeps the spelling of the text, so
    // "grid.SUM" becomes "SUM(". An empty condition still leaves "[]".
    const bool distinct = function.compare(QLatin1String("distinct"), Qt::CaseInsensitive) == 0;
    return function + QLatin1Char('(') + path + QLatin1Char('[') + condition + QLatin1Char(']') +
           (distinct ? QStringLiteral(", False)") : QStringLiteral(")"));
}

QString rewriteCalls(const QString &text, bool distinct, const QString &tableName,
                     const QString &condition, bool engineAggregates, bool *wholeCall)
{
    const QRegularExpression &qualified = callPattern(distinct, Form::Qualified);
    // One pass is enough here, as the qualified pattern also takes names without a dot and neither
    // sort needs the table name.
    if (!engineAggregates) {
        return replaceCalls(text, qualified, wholeCall,
                            [](const QString &function, const QString &field) {
                                // The captures come as function then field, while the name takes
                                // the field first.
                                return gridAggregateName(field, function);
                            });
    }
    // Plain names must go first to receive the table name. The qualified pattern would match them
    // too and leave "Amount" without its table.
    const QString plain = replaceCalls(
        text, callPattern(distinct, Form::Plain), wholeCall,
        [&](const QString &function, const QString &field) {
            return engineAggregate(function, tableName + QLatin1Char('.') + field, condition);
        });
    return replaceCalls(plain, qualified, wholeCall,
                        [&](const QString &function, const QString &field) {
                            return engineAggregate(function, field, condition);
                        });
}

} // namespace

// With table "T1" and condition "Qty>0", "grid.sum(Amount)/grid.count(T2.Id)" becomes
// "sum(T1.Amount[Qty>0])/count(T2.Id[Qty>0])", or else
// "GridTotalExpr_Amount_sum/GridTotalExpr_T2.Id_count".
QString rewriteGridAggregateCalls(const QString &text, const QString &tableName,
                                  const QString &condition, bool singleTable, bool *wholeCall)
{
    // Cleared once here, before the passes that may set it.
    if (wholeCall)
        *wholeCall = false;
    // The condition is placed between "[" and "]" in the engine aggregate, so one that has a "["
    // of its own takes the variable form.
    const bool engineAggregates = singleTable && !condition.contains(QLatin1Char('['));
    const QString aggregates =
        rewriteCalls(text, false, tableName, condition, engineAggregates, wholeCall);
    return rewriteCalls(aggregates, true, tableName, condition, engineAggregates, wholeCall);
}

QString gridAggregateName(const QString &field, const QString &function)
{
    return gridAggregatePrefix + QLatin1Char('_') + field + QLatin1Char('_') + function;
}

// Tests just the prefix, apart from outer blanks and letter case; true does not promise that a
// field and a function follow.
bool isGridAggregateName(const QString &name)
{
    return name.trimmed().startsWith(gridAggregatePrefix, Qt::CaseInsensitive);
}

// The outermost underscores are the borders, so a field may contain some:
// "GridTotalExpr_T2.Unit_Price_sum" has them at 13 and 27, which gives "T2", "Unit_Price" and
// "sum". The three pointers must not be null.
void splitGridAggregateName(const QString &name, QString *table, QString *field, QString *function)
{
    const int first = name.indexOf(QLatin1Char('_'));
    const int last = name.lastIndexOf(QLatin1Char('_'));
    *function = name.mid(last + 1);
    // With fewer than two underscores, table and field come out empty; with none, the whole name
    // lands in function.
    const QString path = first < last ? name.mid(first + 1, last - first - 1) : QString();
    // The last dot divides, so "Db.T2.Amount" gives table "Db.T2".
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    *table = dot < 0 ? QString() : path.left(dot);
    *field = path.mid(dot + 1);
}

// The dot is written in any case, so the caller must supply a table where splitGridAggregateName
// left it empty.
QString gridAggregateCall(const QString &function, const QString &tableName, const QString &field,
                          const QString &condition)
{
    return engineAggregate(function, tableName + QLatin1Char('.') + field, condition);
}

} // namespace tvq
