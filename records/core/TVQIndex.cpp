/*
 * Passes a key value to the index object and wraps its answer, one record from findRecord or a
 * list from findRecords.
 */
#include "TVQIndex.h"

#include "TVQRecord.h"
#include "TVQRecordList.h"

QString TVQIndex::name() const
{
    return m_intf->name();
}

QString TVQIndex::fieldName() const
{
    return m_intf->fieldName();
}

TVQRecord TVQIndex::findRecord(const QVariant &key) const
{
    return TVQRecord(m_intf->findRecord(key));
}

TVQRecordList TVQIndex::findRecords(const QVariant &key) const
{
    return TVQRecordList(m_intf->findRecords(key));
}
