/*
 * Resolves ids to elements and tests nodes for mirroring; null data or an unknown id gives no
 * element.
 */
#include "DLXElementLookup.h"

#include "DLXModelDataManager.h"
#include "DLXSlicedEdoData.h"

#include <CSceneNode.h>

DLXEdoData *edoOfId(const DLXModelDataManager *data, quint64 id)
{
    if (!data)
        return nullptr;
    if (DLXEdoData *edo = data->edo(id))
        return edo;
    const DLXSlicedEdoData *sliced = data->slicedEdo(id);
    return sliced ? data->edo(sliced->edoId()) : nullptr;
}

bool isMirroring(const vmk::CSceneNode &node)
{
    // Only the node's own matrix counts, not its parents'. Scaling by (-1, 1, 1) gives determinant
    // -1.
    const vmk::CMatrix4f *transform = node.GetTransform();
    return transform && transform->Determinant3() < 0;
}
