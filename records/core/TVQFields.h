// A field set of one table, bound to one record at a time.
#pragma once

#include "TVQValue.h"

class TVQField;
class TVQRecord;

class TVQFields : public TVQValue<ITVQFields>
{
public:
    using TVQValue::TVQValue;

    TVQField field(int index) const;
    TVQField fieldAt(int index) const;
    TVQRecord record() const;
    void setRecord(const TVQRecord &record) const;
};
