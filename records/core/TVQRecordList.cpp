/*
 * Passes each list operation on to m_intf, unwrapping a record on the way in and wrapping it on
 * the way out.
 */
#include "TVQRecordList.h"

#include "TVQRecord.h"

void TVQRecordList::add(const TVQRecord &record) const
{
    m_intf->add(record.intf());
}

void TVQRecordList::clear() const
{
    m_intf->clear();
}

int TVQRecordList::count() const
{
    return m_intf->count();
}

TVQRecord TVQRecordList::record(int index) const
{
    return TVQRecord(m_intf->record(index));
}

TVQRecord TVQRecordList::recordAt(int index) const
{
    return record(index);
}
