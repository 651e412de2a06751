/*
 * Translates picked scene nodes into element ids, replacing a child by its direct parent. A point
 * pick answers one id, while a rectangle pick first groups children by parent and then decides
 * whether each parent belongs in the result.
 */
#include "DLXViewPicks.h"

#include "DLXEdoData.h"
#include "DLXElementLookup.h"
#include "DLXModelDataManager.h"
#include "DLXModelNodeFilter.h"
#include "DLXModelViewerUI.h"

#include <CViewer.h>

#include <map>
#include <vector>

quint64 pickObjectId(DLXModelViewerUI *view, int x, int y, bool elementsOnly)
{
    vmk::CVec3 hit;
    const vmk::CVisualNode *node = view->viewer()->PickObject(
        x, y, hit, elementsOnly ? DLXModelNodeFilter::elementNodeFilter() : nullptr, 1);
    if (!node)
        return 0;
    const quint64 id = node->Tag().GetObjID();
    // An id without element data is answered unchanged.
    const DLXEdoData *edo = edoOfId(view->modelDataManager(), id);
    if (edo && edo->parentId() != 0)
        return edo->parentId();
    return id;
}

void pickObjectsInRect(DLXModelViewerUI *view, int x1, int y1, int x2, int y2,
                       std::set<quint64> &ids)
{
    std::vector<vmk::CSceneNode *> nodes;
    // Horizontal direction alone decides; equal x values count as crossing.
    const bool crossing = x1 >= x2;
    vmk::CViewer *viewer = view->viewer();
    if (crossing)
        viewer->PickObjectCrossing(x1, y1, x2, y2, nodes, DLXModelNodeFilter::elementNodeFilter());
    else
        viewer->PickObject(x1, y1, x2, y2, nodes, DLXModelNodeFilter::elementNodeFilter());
    const DLXModelDataManager *data = view->modelDataManager();
    // Distinct children picked, per parent: a child of several bodies counts once.
    std::map<quint64, std::set<quint64>> childrenOfParent;
    for (const vmk::CSceneNode *node : nodes) {
        const DLXEdoData *edo = edoOfId(data, node->Tag().GetObjID());
        if (!edo)
            continue;
        if (edo->parentId() != 0)
            childrenOfParent[edo->parentId()].insert(edo->edoId());
        else
            ids.insert(edo->edoId());
    }
    for (const auto &[parentId, children] : childrenOfParent) {
        const DLXEdoData *parent = data ? data->edo(parentId) : nullptr;
        // An unknown parent is measured by the children picked, so it passes the test below.
        const size_t childCount = parent ? parent->m_children.size() : children.size();
        // With three children and two picked, a left-to-right rectangle leaves the parent out and
        // a crossing one takes it.
        if (crossing || children.size() >= childCount)
            ids.insert(parentId);
    }
}
