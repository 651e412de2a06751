// Snapshot and view lists over schemas that the schema interfaces hand out.
#pragma once

#include "EngineObject.h"

#include <QVector>

namespace tvqe {

class TableSchema;
class FieldSchema;

// References added here keep the schemas alive for as long as the list holds them.
class TableSchemaList : public EngineObject<ITVQTableSchemaList, iidITVQTableSchemaList>
{
public:
    void add(ITVQTableSchema *schema) override;
    int count() override { return m_items.size(); }
    ITVQTableSchema *item(int index) override;

    // Gives the list itself, not a copy, so engine code that fills or reorders it changes what
    // count() and item() answer.
    QVector<Ref<ITVQTableSchema>> &items() { return m_items; }

private:
    QVector<Ref<ITVQTableSchema>> m_items;
};

// A list of its own, filled from the constructor's vector, with no link back to the table schema.
class ForeignKeyFieldSchemas
    : public EngineObject<ITVQForeignKeyFieldSchemas, iidITVQForeignKeyFieldSchemas>
{
public:
    explicit ForeignKeyFieldSchemas(const QVector<FieldSchema *> &fields);
    int count() override { return m_items.size(); }
    ITVQFieldSchema *item(int index) override;

private:
    // Counted references, though the constructor is given plain pointers.
    QVector<Ref<FieldSchema>> m_items;
};

// The field schemas of one table schema, a live view.
class FieldSchemas : public EngineObject<ITVQFieldSchemas, iidITVQFieldSchemas>
{
public:
    // Stores no field list; the reference to the schema keeps the schema alive while a caller
    // holds this view.
    explicit FieldSchemas(TableSchema *schema);
    ITVQFieldSchema *createFieldSchema(int kind) override;
    ITVQFieldSchema *insertFieldSchema(int index, std::uint8_t kind) override;
    void remove(const QString &fieldName) override;
    int indexOf(const QString &fieldName) override;
    ITVQFieldSchema *itemByName(const QString &fieldName) override;
    void setFieldKind(int index, int kind) override;
    int count() override;
    ITVQFieldSchema *item(int index) override;

private:
    Ref<TableSchema> m_schema;
};

} // namespace tvqe
