/*
 * Puts the given state sets on meshes during a walk of the tree. The parent decides the place:
 * below a body node the first renderable changes, elsewhere the node itself. A null set leaves the
 * look it stands for alone.
 */
#include "DLXTmpStateVisitor.h"

#include "DLXBasicVisibleFilter.h"
#include "DLXElementLookup.h"
#include "DLXSWBatchNode.h"
#include "DLXSWNode.h"

#include <CVisualNode.h>

DLXTmpStateVisitor::DLXTmpStateVisitor(vmk::CStateSet *solidSet, vmk::CStateSet *lineSet,
                                       vmk::CStateSet *mirroredSolidSet,
                                       DLXBasicVisibleFilter *filter, int displayMode)
    : vmk::CNodeVisitor(eTraverseAll)
    , m_solidSet(solidSet)
    , m_lineSet(lineSet)
    , m_mirroredSolidSet(mirroredSolidSet)
    , m_filter(filter)
    , m_displayMode(displayMode)
{}

void DLXTmpStateVisitor::Visit(vmk::CVisualNode &node)
{
    auto *mesh = dynamic_cast<DLXSWBatchNode *>(&node);
    // Mirrored nodes get a solid set of their own.
    const bool mirrored = isMirroring(node);
    if (auto *body = dynamic_cast<DLXSWNode *>(node.GetParent())) {
        if (mesh && mesh->kind() == DLXSWBatchNode::Solid) {
            if (m_solidSet && !mirrored)
                node.SetRenderableStateSet(0, m_solidSet.get());
            else if (m_mirroredSolidSet && mirrored)
                node.SetRenderableStateSet(0, m_mirroredSolidSet.get());
        } else if (mesh && mesh->kind() == DLXSWBatchNode::Lines && m_lineSet) {
            node.SetRenderableStateSet(0, m_lineSet.get());
        }
        // The mode is two bits, 1 for solids and 2 for lines: mode 2 hides solids and shows lines.
        if (m_displayMode >= 0 && m_displayMode <= 3)
            body->setShowFlags(m_displayMode & 1, m_displayMode & 2);
        if (m_filter)
            node.SetVisible(m_filter->isNodeVisible(&node));
    } else {
        // Nodes that are no batch mesh take the mirrored set if mirrored, then the line set if
        // there is no solid set or the node is mirrored, else the solid set. A mirrored one
        // without a mirrored set thus gets the line set when there is one.
        vmk::CStateSet *chosen = nullptr;
        if (mesh && mesh->kind() == DLXSWBatchNode::Solid)
            chosen = mirrored ? m_mirroredSolidSet.get() : m_solidSet.get();
        else if (mesh && mesh->kind() == DLXSWBatchNode::Lines)
            chosen = m_lineSet.get();
        else if (!mesh && m_mirroredSolidSet && mirrored)
            chosen = m_mirroredSolidSet.get();
        else if (!mesh && m_lineSet && (!m_solidSet || mirrored))
            chosen = m_lineSet.get();
        else if (!mesh)
            chosen = m_solidSet.get();
        if (chosen)
            node.SetNodeStateSet(chosen);
    }
    vmk::CNodeVisitor::Visit(node);
}
