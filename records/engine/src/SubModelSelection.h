// Which records of its source each table of a sub-model takes: those that pass the table's
// filter and, for a table its master links reach, are reached through one of them.
#pragma once

#include "FilterMatcher.h"

#include <QVector>

namespace tvqe {

class Model;
class Record;
class Table;
struct SubModelTable;

struct SubModelSource
{
    Table *from; // a table of the model, or a select's result
    const SubModelTable *def;
};

// A table's FilterByMasterFieldNames name foreign keys of its own: it takes the records whose
// key names a record taken of the master table that key refers to (one key is enough). Its
// FilterMasterFieldNames name foreign keys of its own too: the masters they refer to take only
// the records that the table's taken records name. Where such a name is no foreign key of the
// table but a field of the master of the FilterByMasterFieldNames key at the same place, that
// key is compared with this field of its master instead of the master's id (the written form
// of hand-made rules). A table that no link reaches takes every record that passes its filter.
// The links may form cycles. Answers the taken records per table, in their source's order.
// Throws TVQException for a name that is no field, and for a detail key that refers to no
// table of the sub-model.
QVector<QVector<Record *>> selectSubModelRecords(Model &source,
                                                 const QVector<SubModelSource> &tables,
                                                 const FilterMatcher::Variables &parameters);

} // namespace tvqe
