// The foreign-key fields of other tables that refer to a table.
#pragma once

#include "TVQValue.h"

class TVQForeignKeyFieldSchema;

class TVQForeignKeyFieldSchemas : public TVQValue<ITVQForeignKeyFieldSchemas>
{
public:
    using TVQValue::TVQValue;

    int count() const;
    TVQForeignKeyFieldSchema item(int index) const;
    TVQForeignKeyFieldSchema itemAt(int index) const;
};
