#pragma once

#include "CStateSet.h"

#include <CRefPtr.h>
#include <CReferenced.h>
#include <GObjTag.h>
#include <GSubject.h>
#include <IObserver.h>
#include <values/CBox3.h>
#include <values/CMatrix4.h>

#include <cstdint>
#include <memory>

namespace vmk {

class CGroupNodeBase;
class CNodeVisitor;
class CScene;
class CVisualNode;

// Base of every node of the scene graph. A node carries its owner's tag, a visibility, an
// optional transform (row vectors: local point * transform = point in the parent), a draw
// priority, flags and a temporary type (non-zero for rubber bands and other short-lived nodes).
// Nodes are subjects and observers too, for owners that link nodes to each other; the scene
// graph itself sends them nothing.
class CSceneNode : public CReferenced, public GSubject, public IObserver
{
public:
    enum EnNodeFlag : unsigned {
        eFlagNone = 0,
        eFlagNotSelectable = 1u << 0,
        eFlagNoShadow = 1u << 1,
        eFlagUser = 1u << 16
    };

    CSceneNode();

    // A process-wide unique number, given at construction.
    std::uint64_t GetID() const { return m_id; }
    GObjTag &Tag() { return m_tag; }
    const GObjTag &Tag() const { return m_tag; }
    // Owners that keep more than the tag override this to hear of a new one.
    virtual void SetTag(const GObjTag &tag) { m_tag = tag; }

    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    // Visible, and so is every node above it.
    bool IsShown() const;

    void SetTransform(const CMatrix4f &transform);
    void ClearTransform();
    // Null when the node has no transform of its own.
    const CMatrix4f *GetTransform() const { return m_transform.get(); }
    // Local to world: this node's transform followed by those of its ancestors.
    CMatrix4f GetWorldTransform() const;

    void SetPriority(int priority);
    int GetPriority() const { return m_priority; }
    void AddFlag(unsigned flag);
    void RemoveFlag(unsigned flag);
    bool HasFlag(unsigned flag) const { return (m_flags & flag) == flag; }
    unsigned Flags() const { return m_flags; }
    void SetTempNodeType(int type);
    int GetTempNodeType() const { return m_tempType; }

    // How the node and everything below it is drawn, unless a node or renderable nearer to the
    // geometry has a state set of its own.
    void SetNodeStateSet(CStateSet *stateSet);
    CStateSet *GetNodeStateSet() const { return m_stateSet.get(); }
    CStateSet *GetOrCreateNodeStateSet();

    CGroupNodeBase *GetParent() const { return m_parent; }
    // The scene this node belongs to through its ancestors, or null.
    CScene *GetScene() const { return m_scene; }

    // Bounds in the parent's coordinates (this node's transform applied). Hidden children are
    // left out unless asked for; the node itself counts even when hidden.
    CBox3f GetBoundingBox(bool includeHidden = false) const;
    // Drops the cached bounds of this node and its ancestors after its content changed.
    void DirtyBoundingBox();
    // Whether the node has a temporary type or lies below one that has.
    bool IsInTemporarySubtree() const;
    // Whether the node's bounds meet a box given in the same coordinates as GetBoundingBox.
    virtual bool CheckBoxIntersect(const CBox3f &box) const;

    virtual void Accept(CNodeVisitor &visitor);
    void Update(unsigned, void *) override {}

    // The node as a visual node or a group, or null: cheaper than dynamic_cast, which compares
    // type names across shared libraries, for walks over every node of a large model.
    virtual CVisualNode *AsVisualNode() { return nullptr; }
    virtual CGroupNodeBase *AsGroupNodeBase() { return nullptr; }

protected:
    ~CSceneNode() override;
    // Bounds of the content in the node's own coordinates, before its transform.
    virtual CBox3f ComputeLocalBox(bool includeHidden) const = 0;
    // Tells the owning scene that something it draws changed in this node's content.
    void NotifyChanged() const;
    // Tells the owning scene of a child just added, or about to be removed.
    void NotifyChildAdded(CSceneNode &child) const;
    void NotifyChildRemoved(CSceneNode &child) const;
    // Tells the owning scene that this node's visibility or state set changed.
    void NotifyLookChanged();

private:
    friend class CGroupNodeBase;
    friend class CScene;

    // Drops the cached bounds of this node and its ancestors, telling no one.
    void dropBoundingBoxes();
    // Gives this node and every node below it the scene of the topmost ancestor, after the
    // node joined a parent or left it.
    void takeSceneOfTop();

    std::uint64_t m_id;
    GObjTag m_tag;
    std::unique_ptr<CMatrix4f> m_transform;
    CRefPtr<CStateSet> m_stateSet;
    CGroupNodeBase *m_parent = nullptr;
    // Set on a scene's root group only.
    CScene *m_ownerScene = nullptr;
    // The owner scene of the topmost ancestor, kept here because every look change reports
    // to it; set whenever a subtree joins or leaves a parent.
    CScene *m_scene = nullptr;
    int m_priority = 0;
    int m_tempType = 0;
    unsigned m_flags = 0;
    bool m_visible = true;
    // The last listing of a scene's changes that named this node: a node changed many times
    // is listed once without sorting the changes.
    std::uint64_t m_listing = 0;
    mutable bool m_boxValid[2] = {false, false};
    mutable CBox3f m_box[2];
};

} // namespace vmk
