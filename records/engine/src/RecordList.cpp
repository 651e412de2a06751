/*
 * Holds counted references to records in the order they were added, duplicates included, so a
 * listed record stays alive after leaving its table.
 */
#include "RecordList.h"

#include "EngineErrors.h"
#include "Record.h"

namespace tvqe {

RecordList::RecordList() = default;
RecordList::~RecordList() = default;

void RecordList::add(ITVQRecord *record)
{
    if (!record)
        throwEngineError(QStringLiteral("No record to add"));
    // The cast is unchecked: only the engine's own Record objects may be passed.
    append(static_cast<Record *>(record));
}

void RecordList::clear()
{
    m_items.clear();
}

ITVQRecord *RecordList::record(int index)
{
    if (index < 0 || index >= m_items.size())
        throwIndexError(index, m_items.size());
    return m_items[index].give();
}

void RecordList::append(Record *record)
{
    m_items.append(Ref<Record>(record));
}

} // namespace tvqe
