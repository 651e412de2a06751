// Look-ups by the value of one key field.
#pragma once

#include "TVQValue.h"

class TVQRecord;
class TVQRecordList;

class TVQIndex : public TVQValue<ITVQIndex>
{
public:
    using TVQValue::TVQValue;

    QString name() const;
    QString fieldName() const;
    TVQRecord findRecord(const QVariant &key) const;
    TVQRecordList findRecords(const QVariant &key) const;
};
