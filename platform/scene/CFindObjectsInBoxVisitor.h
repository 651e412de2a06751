#pragma once

#include "CNodeVisitor.h"

#include <values/CBox3.h>
#include <values/CMatrix4.h>

#include <vector>

namespace vmk {

class CVisualNodeFilter;

// Collects the visible visual nodes whose world bounds meet a world box, leaving out what the
// filter excludes. Groups whose bounds miss the box are not entered.
class CFindObjectsInBoxVisitor : public CNodeVisitor
{
public:
    CFindObjectsInBoxVisitor(const CBox3f &box, std::vector<CSceneNode *> &found,
                             const CVisualNodeFilter *filter = nullptr);

    void Visit(CGroupNode &node) override;
    void Visit(CVisualNode &node) override;

private:
    // The frame the children of a group are placed in. When it only scales and moves, the box
    // is brought into it once, so each child is compared without transforming its bounds.
    struct Frame
    {
        CMatrix4f world;
        bool axisAligned = false;
        CBox3f localBox;
    };

    bool meetsBox(const CSceneNode &node);
    Frame frameOf(const CMatrix4f &world) const;
    const Frame &parentFrame(const CSceneNode &node);

    CBox3f m_box;
    std::vector<CSceneNode *> &m_found;
    const CVisualNodeFilter *m_filter;
    std::vector<Frame> m_frames;
};

} // namespace vmk
