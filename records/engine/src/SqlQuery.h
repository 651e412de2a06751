// The small SQL subset of the record engine: "select items from T [where c] [group by f]
// [order by f]" into a new scratch table, and "update T set F = e[, ...] [where c]".
// Expressions and conditions are those of the expression language.
#pragma once

#include "FilterMatcher.h"

#include <QString>

namespace tvqe {

class Model;
class Table;

namespace sql {

// The result of a select as a new table of kind 3 outside every database; other statements
// are refused, so that queries never change data. The variables are those its expressions may
// name besides the tables' fields.
Table *select(Model *model, const QString &statement,
              const FilterMatcher::Variables &variables = {});
// Runs an update statement on the table; answers the number of records changed.
int update(Table *table, const QString &statement, const FilterMatcher::Variables &variables = {});

} // namespace sql
} // namespace tvqe
