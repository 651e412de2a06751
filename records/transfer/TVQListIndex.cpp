/*
 * The two checks differ at the edges: with count 3, index 3 fails for an item but passes for an
 * insertion.
 */
#include "TVQListIndex.h"

#include "TVQException.h"
#include "XKQTr.h"

namespace {

void raiseOutOfBounds(int index)
{
    raiseTVQException(TVQ::tr("List index [%1] out of bounds").arg(index));
}

} // namespace

void checkListIndex(int index, int count)
{
    if (index < 0 || index >= count)
        raiseOutOfBounds(index);
}

void checkListInsertPosition(int index, int count)
{
    if (index > count)
        raiseOutOfBounds(index);
}
