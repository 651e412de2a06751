// What a sub-model definition's texts may name beyond the fields, and the rules it puts on the
// tables of the sub-model.
#pragma once

#include "FilterMatcher.h"
#include "SubModel.h"

namespace tvqe {

class Table;

// The definition's parameters as the variables "&Code" (the code without regard to case), each
// of its own type; any other variable is refused when a text is parsed.
FilterMatcher::Variables parameterVariables(const QVector<SubModelParameter> &parameters);

// Guards the changes of a sub-model table with its definition's rules, through the table's
// events (so only while the table stands at the operating level): an insert, a delete, a move
// and a field write are refused with the rule's message when one of the rules of that kind
// does not hold for the record the change would leave (the record deleted or moved, the
// record with the new value), and a field write also when a read-only rule's constraint holds
// for the record and its field constraint (over FieldName, DataType and FieldKind) for the
// field. Empty constraints hold. Throws TVQException for a constraint that does not parse.
void attachSubModelRules(Table &table, const SubModelTable &def,
                         const QVector<SubModelParameter> &parameters);

} // namespace tvqe
