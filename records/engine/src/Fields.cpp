/*
 * Forwards field access to whichever record was bound last, so setRecord must come before field,
 * which throws while nothing is bound.
 */
#include "Fields.h"

#include "EngineErrors.h"
#include "Record.h"
#include "Table.h"

namespace tvqe {

Fields::Fields(Table *table)
    : m_table(table)
{}

ITVQField *Fields::field(int index)
{
    if (!m_record)
        throwEngineError(QStringLiteral("The field set is bound to no record"));
    return m_record->field(index);
}

ITVQRecord *Fields::record()
{
    return m_record.give();
}

void Fields::setRecord(ITVQRecord *record)
{
    auto *r = static_cast<Record *>(record);
    // Null passes this check and leaves the set unbound.
    if (r && r->schema() != m_table->schema())
        throwEngineError(QStringLiteral("The record belongs to another table"));
    m_record = Ref<Record>(r);
}

} // namespace tvqe
