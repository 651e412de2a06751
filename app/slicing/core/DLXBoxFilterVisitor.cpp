/*
 * Visit brings a node's box to world coordinates and segmentCrossesBox tests it against the query
 * diagonal. The query array and the result vector are borrowed, so both must outlive the
 * traversal.
 */
#include "DLXBoxFilterVisitor.h"

#include "DLXSWBatchNode.h"

#include <CGroupNodeBase.h>

#include <cmath>

bool segmentCrossesBox(const vmk::CVec3f &boxMin, const vmk::CVec3f &boxMax, const vmk::CVec3f &p0,
                       const vmk::CVec3f &p1, float margin)
{
    const vmk::CVec3f c = (p0 + p1) * 0.5f;
    const vmk::CVec3f h = p1 - c;
    const vmk::CVec3f b = (boxMin + boxMax) * 0.5f;
    const vmk::CVec3f e = (boxMax - boxMin) * 0.5f + vmk::CVec3f(margin, margin, margin);
    const vmk::CVec3f d = c - b;
    for (int axis = 0; axis < 3; ++axis) {
        // Strict comparison lets touching count as crossing. With a box from 0 to 1, margin 0.1
        // and a segment from 1.05 to 3, 1.525 stays below 0.6 + 0.975, so this axis does not
        // separate them.
        if (std::abs(d[axis]) > e[axis] + std::abs(h[axis]))
            return false;
    }
    // The cross-product axes reject a slanted segment that passes beside a box edge although their
    // extents overlap on x, y and z.
    if (std::abs(d.y * h.z - d.z * h.y) > e.y * std::abs(h.z) + e.z * std::abs(h.y))
        return false;
    if (std::abs(d.z * h.x - d.x * h.z) > e.x * std::abs(h.z) + e.z * std::abs(h.x))
        return false;
    return std::abs(d.x * h.y - d.y * h.x) <= e.x * std::abs(h.y) + e.y * std::abs(h.x);
}

DLXBoxFilterVisitor::DLXBoxFilterVisitor(const float *box, std::vector<DLXSWBatchNode *> *result,
                                         const vmk::CSceneNode *excluded)
    : vmk::CNodeVisitor(eTraverseAll)
    , m_box(box)
    , m_result(result)
    , m_excluded(excluded)
{}

void DLXBoxFilterVisitor::Visit(vmk::CBatchNode &node)
{
    auto *element = dynamic_cast<DLXSWBatchNode *>(&node);
    if (&node == m_excluded || !element || element->kind() == DLXSWBatchNode::Lines)
        return;
    // Where the node is drawn: a building's transform on a group above counts too.
    vmk::CBox3f box = node.GetBoundingBox();
    // The box is already in the parent's space, so the node's own transform is not applied again.
    if (const vmk::CGroupNodeBase *parent = node.GetParent())
        box = box.Transformed(parent->GetWorldTransform());
    if (box.IsEmpty())
        return;
    if (segmentCrossesBox(box.min, box.max, {m_box[0], m_box[1], m_box[2]},
                          {m_box[3], m_box[4], m_box[5]}, 0.1f))
        m_result->push_back(element);
}
