#pragma once

#include "CorvanePersistentIndexSet.h"

// State of CorvaneAbstractItemModel; derived models may hand in a subclass.
class CorvaneAbstractItemModelPrivate
{
public:
    virtual ~CorvaneAbstractItemModelPrivate() = default;

    bool m_checkable = false;
    bool m_autoCheckChildren = false;
    bool m_tristate = false;
    CorvanePersistentIndexSet m_checkedIndexes;
    CorvanePersistentIndexSet m_partialIndexes;
    CorvanePersistentIndexSet m_excludedIndexes;
};
