/*
 * Counts references atomically from zero, so the first holder must call AddRef before any Release.
 */
#include "GInterfaceObject.h"

GInterfaceObject::~GInterfaceObject() = default;

ULONG GInterfaceObject::DoAddRef()
{
    return m_refCount.fetch_add(1) + 1 != 0 ? 1 : 0;
}

ULONG GInterfaceObject::DoRelease()
{
    if (m_refCount.fetch_sub(1) - 1 != 0)
        return 1;
    delete this;
    return 0;
}
