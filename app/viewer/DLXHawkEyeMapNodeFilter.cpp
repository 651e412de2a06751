/*
 * Judges scene nodes by the model data behind their tag id, testing an element type against a
 * fixed set. An EDO with a parent is judged by the parent's type, a sliced piece by its own.
 */
#include "DLXHawkEyeMapNodeFilter.h"

#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXSlicedEdoData.h"

#include <CSceneNode.h>

const std::set<quint64> &DLXHawkEyeMapNodeFilter::hawkEyeElementTypes()
{
    static const std::set<quint64> types{1000, 1015, 3004, 1029, 1025};
    return types;
}

void DLXHawkEyeMapNodeFilter::setModelDataManager(DLXModelDataManager *data)
{
    m_data = data;
}

bool DLXHawkEyeMapNodeFilter::excludes(const vmk::CSceneNode &node) const
{
    // Without model data, as with an id it does not know, the node is left out.
    if (!m_data)
        return true;
    const quint64 id = node.Tag().GetObjID();
    quint64 type = 0;
    if (const DLXEdoData *edo = m_data->edo(id)) {
        const DLXEdoData *owner = edo->parentId() ? m_data->edo(edo->parentId()) : edo;
        if (!owner)
            return true;
        type = owner->elementTypeId();
    } else if (const DLXSlicedEdoData *sliced = m_data->slicedEdo(id)) {
        type = sliced->elementTypeId();
    } else {
        return true;
    }
    return hawkEyeElementTypes().count(type) == 0;
}
