#include "CGroupNode.h"

#include "CNodeVisitor.h"

#include <Prefetch.h>

#include <algorithm>

namespace vmk {

// A walk of the children reads them from the group until they change under it; then it walks
// its own held copy of them as they were, so that a visit may add or remove children of the
// group, or free the group itself. Most walks (a floor's tens of thousands of small groups)
// never change the group and hold nothing.
struct CGroupNodeBase::Walk
{
    Walk *outer = nullptr;
    std::vector<CRefPtr<CSceneNode>> held;
    bool holding = false;
    bool groupGone = false;
};

void CGroupNodeBase::holdForWalks()
{
    for (Walk *walk = m_walks; walk && !walk->holding; walk = walk->outer) {
        walk->held = m_children;
        walk->holding = true;
    }
}

CGroupNodeBase::~CGroupNodeBase()
{
    holdForWalks();
    for (Walk *walk = m_walks; walk; walk = walk->outer)
        walk->groupGone = true;
    for (const CRefPtr<CSceneNode> &child : m_children) {
        child->m_parent = nullptr;
        child->takeSceneOfTop();
    }
}

bool CGroupNodeBase::AddChild(CSceneNode *child)
{
    if (!child)
        return false;
    for (const CSceneNode *node = this; node; node = node->GetParent()) {
        if (node == child)
            return false;
    }
    CRefPtr<CSceneNode> keep(child);
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    holdForWalks();
    m_children.push_back(keep);
    child->m_parent = this;
    child->takeSceneOfTop();
    dropBoundingBoxes();
    NotifyChildAdded(*child);
    return true;
}

bool CGroupNodeBase::RemoveChild(CSceneNode *child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const CRefPtr<CSceneNode> &c) { return c.get() == child; });
    if (it == m_children.end())
        return false;
    // Report the change while the child is still linked, then let it go.
    CRefPtr<CSceneNode> keep = *it;
    holdForWalks();
    m_children.erase(it);
    dropBoundingBoxes();
    NotifyChildRemoved(*child);
    child->m_parent = nullptr;
    child->takeSceneOfTop();
    return true;
}

void CGroupNodeBase::RemoveAllChildren()
{
    holdForWalks();
    std::vector<CRefPtr<CSceneNode>> children;
    children.swap(m_children);
    for (const CRefPtr<CSceneNode> &child : children) {
        child->m_parent = nullptr;
        child->takeSceneOfTop();
    }
    DirtyBoundingBox();
}

CSceneNode *CGroupNodeBase::GetChild(int index) const
{
    if (index < 0 || index >= NumChildren())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

void CGroupNode::Accept(CNodeVisitor &visitor)
{
    visitor.Visit(*this);
}

// Nodes lie apart in memory. While child i is visited, the children a few on load, and down to
// the first child of the next ones (a floor's elements are groups of a mesh or two), each step
// from what the step before loaded.
void CGroupNodeBase::loadAhead(const std::vector<CRefPtr<CSceneNode>> &children, std::size_t i)
{
    const std::size_t count = children.size();
    if (i + 3 < count)
        PrefetchObject(children[i + 3].get());
    if (i + 2 < count) {
        const CGroupNodeBase *group = children[i + 2]->AsGroupNodeBase();
        if (group && !group->m_children.empty())
            Prefetch(group->m_children.data());
    }
    if (i + 1 < count) {
        const CGroupNodeBase *group = children[i + 1]->AsGroupNodeBase();
        if (group && !group->m_children.empty())
            PrefetchObject(group->m_children.front().get());
    }
}

void CGroupNodeBase::AcceptVisitor(CNodeVisitor &visitor)
{
    Walk walk;
    walk.outer = m_walks;
    m_walks = &walk;
    struct Leave
    {
        CGroupNodeBase &group;
        Walk &walk;
        ~Leave()
        {
            if (!walk.groupGone)
                group.m_walks = walk.outer;
        }
    } leave{*this, walk};
    for (std::size_t i = 0;; ++i) {
        const std::vector<CRefPtr<CSceneNode>> &children = walk.holding ? walk.held : m_children;
        if (i >= children.size())
            break;
        CSceneNode &child = *children[i];
        loadAhead(children, i);
        if (visitor.ShouldVisit(child))
            child.Accept(visitor);
    }
}

CBox3f CGroupNodeBase::ComputeLocalBox(bool includeHidden) const
{
    CBox3f box;
    for (const CRefPtr<CSceneNode> &child : m_children) {
        if (includeHidden || child->IsVisible())
            box.Extend(child->GetBoundingBox(includeHidden));
    }
    return box;
}

} // namespace vmk
