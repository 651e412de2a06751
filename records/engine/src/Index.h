// Look-ups by the value of a key field: one per primary- and foreign-key field, named after it.
#pragma once

#include "EngineObject.h"

namespace tvqe {

class FieldSchema;
class Table;

class Index : public EngineObject<ITVQIndex, iidITVQIndex>
{
public:
    Index(Table *table, FieldSchema *field);
    QString name() override;
    QString fieldName() override;
    ITVQRecord *findRecord(const QVariant &key) override;
    ITVQRecordList *findRecords(const QVariant &key) override;

private:
    int fieldIndex();

    Ref<Table> m_table;
    Ref<FieldSchema> m_field;
};

class Indexes : public EngineObject<ITVQIndexes, iidITVQIndexes>
{
public:
    explicit Indexes(Table *table);
    int count() override;
    ITVQIndex *item(int index) override;
    ITVQIndex *indexByName(const QString &name) override;

private:
    QVector<FieldSchema *> keyFields();

    Ref<Table> m_table;
};

} // namespace tvqe
