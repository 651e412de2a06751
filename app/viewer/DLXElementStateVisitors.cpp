/*
 * Walks the scene and gives selected meshes a state set from the display style manager, textured
 * or solid. DLXTextureVisitor works from the node's id and its place in the scene; the others
 * first find the EDO and ask selects about it. Each Visit ends in the base class's Visit, whether
 * or not the node was restyled, so that the traversal goes on.
 */
#include "DLXElementStateVisitors.h"

#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXElementLookup.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"

#include <CVisualNode.h>

#include <algorithm>

// The map is held by pointer, not copied, so it must outlive the visitor. Null means that no id is
// skipped.
DLXTextureVisitor::DLXTextureVisitor(const std::map<quint64, int> *skipIds, bool textured)
    : vmk::CNodeVisitor(eTraverseAll)
    , m_skipIds(skipIds)
    , m_textured(textured)
{}

void DLXTextureVisitor::Visit(vmk::CVisualNode &node)
{
    const quint64 id = node.Tag().GetObjID();
    const auto *mesh = dynamic_cast<const DLXSWBatchNode *>(&node);
    // Only solid batches directly below a DLXSWNode are restyled; other visual nodes keep their
    // state.
    if ((!m_skipIds || !m_skipIds->count(id)) && mesh && mesh->kind() == DLXSWBatchNode::Solid &&
        dynamic_cast<const DLXSWNode *>(node.GetParent())) {
        DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
        const bool mirrored = isMirroring(node);
        node.SetNodeStateSet(m_textured ? styles->textureStateSet(id, mirrored).get()
                                        : styles->solidStateSet(id, mirrored).get());
    }
    vmk::CNodeVisitor::Visit(node);
}

DLXEdoStateVisitor::DLXEdoStateVisitor(const DLXModelDataManager *data, bool textured)
    : vmk::CNodeVisitor(eTraverseAll)
    , m_data(data)
    , m_textured(textured)
{}

void DLXEdoStateVisitor::Visit(vmk::CVisualNode &node)
{
    // Line meshes are left before their element is looked up: they are half of the meshes.
    const auto *mesh = dynamic_cast<const DLXSWBatchNode *>(&node);
    // A node that is no DLXSWBatchNode still gets its element looked up; only line batches are
    // turned away here.
    const DLXEdoData *edo = mesh && mesh->kind() == DLXSWBatchNode::Lines
                                ? nullptr
                                : edoOfId(m_data, node.Tag().GetObjID());
    if (edo && selects(*edo)) {
        DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
        // The second argument is fixed to true here, where DLXTextureVisitor passes the result of
        // its mirror test.
        node.SetNodeStateSet(m_textured ? styles->textureStateSet(*edo, true).get()
                                        : styles->solidStateSet(*edo, true).get());
    }
    vmk::CNodeVisitor::Visit(node);
}

// The list is kept by pointer and read at each visit; it must be non-null and outlive the visitor.
DLXETStateVisitor::DLXETStateVisitor(const std::vector<quint64> *elementTypeIds,
                                     const DLXModelDataManager *data, bool textured)
    : DLXEdoStateVisitor(data, textured)
    , m_elementTypeIds(elementTypeIds)
{}

bool DLXETStateVisitor::selects(const DLXEdoData &edo) const
{
    return std::find(m_elementTypeIds->begin(), m_elementTypeIds->end(), edo.elementTypeId()) !=
           m_elementTypeIds->end();
}

DLXEdoSetStateVisitor::DLXEdoSetStateVisitor(const std::vector<quint64> &edoIds,
                                             const DLXModelDataManager *data, bool textured)
    : DLXEdoStateVisitor(data, textured)
    , m_edoIds(edoIds)
{
    // The binary search in selects needs this order.
    std::sort(m_edoIds.begin(), m_edoIds.end());
}

bool DLXEdoSetStateVisitor::selects(const DLXEdoData &edo) const
{
    const quint64 id = edo.edoId();
    // With ids 10, 20, 30 and the last hit at 10, another mesh of 10 matches at once and 20
    // matches one place further. Asking for 30 misses both and falls through to the search.
    for (const std::size_t at : {m_lastSelected, m_lastSelected + 1}) {
        if (at < m_edoIds.size() && m_edoIds[at] == id) {
            m_lastSelected = at;
            return true;
        }
    }
    const auto found = std::lower_bound(m_edoIds.begin(), m_edoIds.end(), id);
    // lower_bound gives the first id not below the wanted one, so it may be a larger id. An empty
    // list ends here as well.
    if (found == m_edoIds.end() || *found != id)
        return false;
    m_lastSelected = std::size_t(found - m_edoIds.begin());
    return true;
}
