/*
 * Casts both untyped pointers to list items and reduces the list's comparison to its sign;
 * attached objects play no part.
 */
#include "GStringObjectListCompareEvent.h"

#include "GStringObjectList.h"

int GStringObjectListCompareEvent::compare(const void *a, const void *b)
{
    const int r = m_list->compareStrings(static_cast<const GStringObjectListItem *>(a)->string,
                                         static_cast<const GStringObjectListItem *>(b)->string);
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}
