/*
 * Sorts scene nodes for picking by whether they are DLXSWBatchNode objects and of which kind. Two
 * flags give three filters, each made on first use and then shared.
 */
#include "DLXModelNodeFilter.h"

#include "DLXSWBatchNode.h"

#include <CRefPtr.h>

bool DLXModelNodeFilter::excludes(const vmk::CSceneNode &node) const
{
    const auto *mesh = dynamic_cast<const DLXSWBatchNode *>(&node);
    // Here batch nodes of either kind are left out, and m_skipLines has no effect.
    if (!m_skipOthers)
        return mesh != nullptr;
    return !mesh || (m_skipLines && mesh->kind() == DLXSWBatchNode::Lines);
}

namespace {

DLXModelNodeFilter *processFilter(bool skipOthers, bool skipLines)
{
    // Held for the whole run.
    auto *filter = new DLXModelNodeFilter(skipOthers, skipLines);
    // This reference is not given back, so users releasing theirs cannot destroy the filter.
    filter->Ref();
    return filter;
}

} // namespace

DLXModelNodeFilter *DLXModelNodeFilter::elementNodeFilter()
{
    static DLXModelNodeFilter *const filter = processFilter(true, false);
    return filter;
}

DLXModelNodeFilter *DLXModelNodeFilter::solidNodeFilter()
{
    static DLXModelNodeFilter *const filter = processFilter(true, true);
    return filter;
}

DLXModelNodeFilter *DLXModelNodeFilter::otherNodeFilter()
{
    static DLXModelNodeFilter *const filter = processFilter(false, false);
    return filter;
}
