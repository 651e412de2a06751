/*
 * Selects the top-level EDOs of a detail map and gathers their detail lists, which
 * listsByElementType then merges per element type. The lists are pointers into the map, not
 * copies, so the map must outlive the results and keep its entries.
 */
#include "DLXTopLevelEdos.h"

#include "DLXEdoData.h"
#include "DLXElementTypeCache.h"
#include "DLXModelDataManager.h"

QVector<DLXTopLevelEdo> topLevelEdos(const EdoDetailMap &map, const DLXModelDataManager *manager)
{
    QVector<DLXTopLevelEdo> edos;
    if (!manager)
        return edos;
    const DLXElementTypeCache *cache = DLXElementTypeCache::instance();
    for (const auto &[edoId, list] : map) {
        const DLXEdoData *edo = manager->edo(edoId);
        // A child is skipped here and joins below through its parent, so it is left out when the
        // parent has no entry in the map.
        if (!edo || edo->parentId() != 0)
            continue;
        DLXTopLevelEdo taken;
        taken.edoId = edoId;
        taken.floorId = edo->floorId();
        taken.elementTypeId = int(edo->elementTypeId());
        taken.specialtyId = cache->specialtyId(taken.elementTypeId);
        taken.lists.append(&list);
        // Goes one level deep: children of children are not gathered.
        for (const DLXEdoData *child : edo->m_children) {
            const auto found = map.find(child->edoId());
            if (found != map.end())
                taken.lists.append(&found->second);
        }
        edos.append(taken);
    }
    return edos;
}

QMap<int, QVector<const EdoDetailList *>> listsByElementType(const QVector<DLXTopLevelEdo> &edos)
{
    QMap<int, QVector<const EdoDetailList *>> groups;
    for (const DLXTopLevelEdo &edo : edos)
        groups[edo.elementTypeId] += edo.lists;
    return groups;
}
