/*
 * Serves schemas to callers in three ways. The table schema list grows by add, the foreign key
 * list is fixed when it is built, and FieldSchemas stores no fields but passes each call to its
 * table schema, so its indexes and count follow every change there.
 */
#include "SchemaLists.h"

#include "EngineErrors.h"
#include "FieldSchema.h"
#include "TableSchema.h"

namespace tvqe {

void TableSchemaList::add(ITVQTableSchema *schema)
{
    m_items.append(Ref<ITVQTableSchema>(schema));
}

ITVQTableSchema *TableSchemaList::item(int index)
{
    if (index < 0 || index >= m_items.size())
        throwIndexError(index, m_items.size());
    return m_items[index].give();
}

// Takes a counted reference to each field, so the list stays usable after a field leaves its
// schema.
ForeignKeyFieldSchemas::ForeignKeyFieldSchemas(const QVector<FieldSchema *> &fields)
{
    for (FieldSchema *field : fields)
        m_items.append(Ref<FieldSchema>(field));
}

ITVQFieldSchema *ForeignKeyFieldSchemas::item(int index)
{
    if (index < 0 || index >= m_items.size())
        throwIndexError(index, m_items.size());
    return m_items[index].give();
}

FieldSchemas::FieldSchemas(TableSchema *schema)
    : m_schema(schema)
{}

ITVQFieldSchema *FieldSchemas::createFieldSchema(int kind)
{
    return give(m_schema->insertField(-1, kind));
}

ITVQFieldSchema *FieldSchemas::insertFieldSchema(int index, std::uint8_t kind)
{
    return give(m_schema->insertField(index, kind));
}

void FieldSchemas::remove(const QString &fieldName)
{
    const int index = m_schema->indexOfField(fieldName);
    // Removing an unknown name throws, while indexOf and itemByName merely report it as missing.
    if (index < 0)
        throwNoField(fieldName);
    m_schema->removeField(index);
}

int FieldSchemas::indexOf(const QString &fieldName)
{
    return m_schema->indexOfField(fieldName);
}

ITVQFieldSchema *FieldSchemas::itemByName(const QString &fieldName)
{
    const int index = m_schema->indexOfField(fieldName);
    return index < 0 ? nullptr : give(m_schema->fieldAt(index));
}

void FieldSchemas::setFieldKind(int index, int kind)
{
    m_schema->setFieldKind(index, kind);
}

int FieldSchemas::count()
{
    return m_schema->fieldCount();
}

ITVQFieldSchema *FieldSchemas::item(int index)
{
    // The count is read anew on each call: an index obtained before a field was inserted or
    // removed may now mean another field.
    if (index < 0 || index >= m_schema->fieldCount())
        throwIndexError(index, m_schema->fieldCount());
    return give(m_schema->fieldAt(index));
}

} // namespace tvqe
