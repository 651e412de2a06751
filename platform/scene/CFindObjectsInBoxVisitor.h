#pragma once

#include "CNodeVisitor.h"

#include <values/CBox3.h>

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
    bool meetsBox(const CSceneNode &node) const;

    CBox3f m_box;
    std::vector<CSceneNode *> &m_found;
    const CVisualNodeFilter *m_filter;
};

} // namespace vmk
