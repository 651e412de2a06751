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
