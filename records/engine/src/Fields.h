// A field set of one table, bound to one record at a time (for filling many records).
#pragma once

#include "EngineObject.h"

namespace tvqe {

class Record;
class Table;

class Fields : public EngineObject<ITVQFields, iidITVQFields>
{
public:
    explicit Fields(Table *table);
    ITVQField *field(int index) override;
    ITVQRecord *record() override;
    void setRecord(ITVQRecord *record) override;

private:
    Ref<Table> m_table;
    Ref<Record> m_record;
};

} // namespace tvqe
