// The indexes of a table, one per key field.
#pragma once

#include "TVQValue.h"

class TVQIndex;

class TVQIndexes : public TVQValue<ITVQIndexes>
{
public:
    using TVQValue::TVQValue;

    int count() const;
    TVQIndex item(int index) const;
    TVQIndex itemAt(int index) const;
    TVQIndex indexByName(const QString &name) const;
    // Position of the index of that name (case-insensitive), -1 when there is none.
    int indexOf(const QString &name) const;
};
