#pragma once

#include "CSceneNode.h"

#include <CRefPtr.h>

#include <vector>

namespace vmk {

// A node that holds other nodes, each with one reference; a node has at most one parent.
class CGroupNode : public CSceneNode
{
public:
    CGroupNode() = default;

    // Adding a node that already has a parent moves it here. Answers false for null, for the
    // node itself and for one of its ancestors.
    bool AddChild(CSceneNode *child);
    bool RemoveChild(CSceneNode *child);
    void RemoveAllChildren();
    int NumChildren() const { return static_cast<int>(m_children.size()); }
    CSceneNode *GetChild(int index) const;

    void Accept(CNodeVisitor &visitor) override;
    // Hands every child to the visitor, as the visitor's traversal mode allows.
    void AcceptVisitor(CNodeVisitor &visitor);

    // Set on a scene's root: nodes below it report their changes to that scene.
    CScene *OwnerScene() const { return m_ownerScene; }

protected:
    // Children that live on (held elsewhere) lose their parent.
    ~CGroupNode() override;
    CBox3f ComputeLocalBox(bool includeHidden) const override;

private:
    friend class CScene;

    std::vector<CRefPtr<CSceneNode>> m_children;
    CScene *m_ownerScene = nullptr;
};

} // namespace vmk
