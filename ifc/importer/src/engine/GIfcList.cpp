/*
 * Wraps list and item handles through adoptHandle, so that each wrapper owns the reference it was
 * given.
 */
#include "engine/GIfcList.h"

#include "engine/GIfcValueHandle.h"
#include "engine/HandleAdoption.h"

std::shared_ptr<GIfcList> GIfcList::adopt(StepweaveHandle handle)
{
    return adoptHandle<GIfcList>(handle);
}

std::shared_ptr<GIfcListItem> GIfcList::item(int index) const
{
    return adoptHandle<GIfcListItem>(IfcList_GetItemByIndex(m_handle, index));
}
