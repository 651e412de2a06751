/*
 * Reaches the indexes of a list by position or by name, wrapping each in a handle.
 */
#include "TVQIndexes.h"

#include "TVQIndex.h"

int TVQIndexes::count() const
{
    return m_intf->count();
}

TVQIndex TVQIndexes::item(int index) const
{
    return TVQIndex(m_intf->item(index));
}

TVQIndex TVQIndexes::itemAt(int index) const
{
    return item(index);
}

TVQIndex TVQIndexes::indexByName(const QString &name) const
{
    return TVQIndex(m_intf->indexByName(name));
}

// Searches from the front without regard to letter case, so the first of several matching names
// wins. An empty name is refused at once and cannot match an unnamed index.
int TVQIndexes::indexOf(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (item(i).name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
