// The identity of a record a command changed.
#pragma once

#include "TVQValue.h"

class TVQCommandItem : public TVQValue<ITVQCommandItem>
{
public:
    using TVQValue::TVQValue;

    QString databaseName() const;
    QString tableName() const;
    int recordId() const;
    QVariant uniqueId() const;
};
