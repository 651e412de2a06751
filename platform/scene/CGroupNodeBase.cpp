#include "CGroupNode.h"

#include "CNodeVisitor.h"

#include <algorithm>
#include <array>

namespace vmk {

CGroupNodeBase::~CGroupNodeBase()
{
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
    m_children.erase(it);
    dropBoundingBoxes();
    NotifyChildRemoved(*child);
    child->m_parent = nullptr;
    child->takeSceneOfTop();
    return true;
}

void CGroupNodeBase::RemoveAllChildren()
{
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

void CGroupNodeBase::AcceptVisitor(CNodeVisitor &visitor)
{
    // The children are held while they are visited, so that a visit may add or remove children
    // of this group; a few are held on the stack (a visit of a large floor meets tens of
    // thousands of small groups).
    constexpr std::size_t kHeldOnStack = 8;
    const auto visitHeld = [&visitor](const CRefPtr<CSceneNode> *first,
                                      const CRefPtr<CSceneNode> *last) {
        for (; first != last; ++first) {
            if (visitor.ShouldVisit(**first))
                (*first)->Accept(visitor);
        }
    };
    if (m_children.size() <= kHeldOnStack) {
        std::array<CRefPtr<CSceneNode>, kHeldOnStack> held;
        std::copy(m_children.begin(), m_children.end(), held.begin());
        visitHeld(held.data(), held.data() + m_children.size());
        return;
    }
    const std::vector<CRefPtr<CSceneNode>> held = m_children;
    visitHeld(held.data(), held.data() + held.size());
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
