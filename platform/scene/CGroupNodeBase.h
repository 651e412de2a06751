#pragma once

#include "CSceneNode.h"

#include <CRefPtr.h>

#include <vector>

namespace vmk {

// What every node holding other nodes has: its children, each with one reference; a node has
// at most one parent.
class CGroupNodeBase : public CSceneNode
{
public:
    // Adding a node that already has a parent moves it here. Answers false for null, for the
    // node itself and for one of its ancestors.
    bool AddChild(CSceneNode *child);
    bool RemoveChild(CSceneNode *child);
    void RemoveAllChildren();
    int NumChildren() const { return static_cast<int>(m_children.size()); }
    CSceneNode *GetChild(int index) const;

    // Hands every child to the visitor, as the visitor's traversal mode allows.
    void AcceptVisitor(CNodeVisitor &visitor);
    CGroupNodeBase *AsGroupNodeBase() override { return this; }

    // Set on a scene's root: nodes below it report their changes to that scene.
    CScene *OwnerScene() const { return m_ownerScene; }

protected:
    CGroupNodeBase() = default;
    // Children that live on (held elsewhere) lose their parent.
    ~CGroupNodeBase() override;
    CBox3f ComputeLocalBox(bool includeHidden) const override;

private:
    struct Walk;
    // Before the children change: walks under way hold the children they walk.
    void holdForWalks();
    // Loads what the visits after child i of a walk will read.
    static void loadAhead(const std::vector<CRefPtr<CSceneNode>> &children, std::size_t i);

    std::vector<CRefPtr<CSceneNode>> m_children;
    // The innermost walk of the children under way (a visit may walk the group again).
    Walk *m_walks = nullptr;
};

} // namespace vmk
