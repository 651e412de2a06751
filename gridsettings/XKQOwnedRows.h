#pragma once

#include "GObjectList.h"

// Puts a new row (or setting) at the position of an owning list; a negative position, or one
// at or beyond the end, appends.
template<typename Item>
Item *insertOwned(GObjectList<Item *> &list, int index, Item *item)
{
    if (index < 0 || index >= list.count())
        list.append(item);
    else
        list.insert(index, item);
    return item;
}
