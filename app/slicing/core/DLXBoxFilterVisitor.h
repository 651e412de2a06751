// Collects the solid element nodes of a scene whose world box, widened by 0.1, is crossed by
// the diagonal of a query box: the elements next to a point, for the snapping of picked points.
#pragma once

#include <CNodeVisitor.h>
#include <values/CVec3.h>

#include <vector>

class DLXSWBatchNode;

namespace vmk {
class CSceneNode;
}

// Whether the segment from p0 to p1 passes through the box widened by the margin on every side
// (separating axes of the box and the segment).
bool segmentCrossesBox(const vmk::CVec3f &boxMin, const vmk::CVec3f &boxMax, const vmk::CVec3f &p0,
                       const vmk::CVec3f &p1, float margin);

class DLXBoxFilterVisitor : public vmk::CNodeVisitor
{
public:
    // box: minimum x, y, z then maximum x, y, z in world coordinates. The excluded node is never
    // collected.
    DLXBoxFilterVisitor(const float *box, std::vector<DLXSWBatchNode *> *result,
                        const vmk::CSceneNode *excluded);

    void Visit(vmk::CBatchNode &node) override;

private:
    const float *m_box;
    std::vector<DLXSWBatchNode *> *m_result;
    const vmk::CSceneNode *m_excluded;
};
