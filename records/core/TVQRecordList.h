// An ordered list of records.
#pragma once

#include "TVQValue.h"

class TVQRecord;

class TVQRecordList : public TVQValue<ITVQRecordList>
{
public:
    using TVQValue::TVQValue;

    // Const, like clear(): the change is made behind m_intf, while the wrapper itself stays the
    // same.
    void add(const TVQRecord &record) const;
    void clear() const;
    int count() const;
    TVQRecord record(int index) const;
    TVQRecord recordAt(int index) const;
};
