// Grid aggregate calls of header and total rows ("grid.sum(Amount)") as the record engine's
// aggregates, and the names of the aggregate variables that a grid computes itself.
#pragma once

#include <QString>

namespace tvq {

// The prefix of aggregate variable names: "GridTotalExpr_<field>_<function>".
extern const QLatin1String gridAggregatePrefix;

// Rewrites every grid.sum/count/max/min/average/distinct call of the text. With one table
// setting and a condition without "[", each becomes the engine aggregate over the table:
// "sum(<table>.<field>[<condition>])", "sum(<qualified field>[<condition>])" and
// "distinct(<table>.<field>[<condition>], False)"; otherwise each becomes its aggregate variable
// name. wholeCall (may be null) is set when the whole text is one such call.
QString rewriteGridAggregateCalls(const QString &text, const QString &tableName,
                                  const QString &condition, bool singleTable, bool *wholeCall);

// "GridTotalExpr_<field>_<function>"; the field may be qualified ("T2.Amount").
QString gridAggregateName(const QString &field, const QString &function);
bool isGridAggregateName(const QString &name);
// The table (empty when the field is not qualified), field and function of an aggregate
// variable name.
void splitGridAggregateName(const QString &name, QString *table, QString *field, QString *function);
// The engine aggregate of a total-row variable: "<function>(<table>.<field>[<condition>])",
// with ", False" after the bracket for distinct.
QString gridAggregateCall(const QString &function, const QString &tableName, const QString &field,
                          const QString &condition);

} // namespace tvq
