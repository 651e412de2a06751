/*
 * Hands out the fields of a set by index; setRecord must bind the wanted record before its fields
 * are read.
 */
#include "TVQFields.h"

#include "TVQField.h"
#include "TVQRecord.h"

TVQField TVQFields::field(int index) const
{
    return TVQField(m_intf->field(index));
}

TVQField TVQFields::fieldAt(int index) const
{
    return field(index);
}

TVQRecord TVQFields::record() const
{
    return TVQRecord(m_intf->record());
}

void TVQFields::setRecord(const TVQRecord &record) const
{
    m_intf->setRecord(record.intf());
}
