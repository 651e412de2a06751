#pragma once

#include "CClipPlane.h"
#include "COcttreeNode.h"
#include "CStateSet.h"
#include "CVisualNode.h"

#include <CColor.h>
#include <CRefPtr.h>
#include <CReferenced.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vmk {

// The node tree a viewer draws: a root group, under it the octree node that holds the model,
// six clip-plane slots, the default and selection state sets and the ambient light.
class CScene : public CReferenced
{
public:
    enum { kClipPlaneCount = 6 };

    CScene();

    CGroupNode *GetRootNode() const { return m_root.get(); }
    COcttreeNode *GetRootOcttreeNode() const { return m_octree.get(); }

    // Bounds of what is visible (or of everything); an empty scene gives a box with max < min.
    // Helper nodes under the root beside the model (temporary nodes, marks drawn with a
    // negative priority such as red-lines, clip-plane quads) are left out.
    CBox3f GetBoundingBox(bool includeHidden = false) const;
    // Bounds of everything drawn, helpers too: what the near and far planes must hold.
    CBox3f GetDrawnBoundingBox() const { return m_root->GetBoundingBox(); }
    // Like GetBoundingBox, but never empty: a unit box around the origin stands in.
    CBox3f GetSafeBoundingBox() const;

    // Asks for a redraw; every node change does so too.
    void SetDirty(bool dirty = true);
    bool IsDirty() const { return m_dirty; }
    // A temporary node (rubber band, preview) changed: redraw without rebuilding the model;
    // caches that leave temporary subtrees out stay valid.
    void SetTempDirty(bool dirty = true);
    bool IsTempDirty() const { return m_tempDirty; }
    void ClearDirty() { m_dirty = m_tempDirty = false; }
    // Grows with every change of the node tree, for caches built from it.
    std::uint64_t Revision() const { return m_revision; }

    // Numbers outside 0-5 and null planes are refused.
    bool AddClipPlane(int number, CClipPlane *plane);
    CClipPlane *GetClipPlane(int number) const;
    bool RemoveClipPlane(int number);

    // Takes a node out of its parent.
    bool DetachObject(CSceneNode *node);
    // Removes every node and clip plane; state sets stay.
    void Clear();

    CStateSet *GetStateSet() const { return m_stateSet.get(); }
    // The look of selected faces (false) or lines (true).
    CStateSet *GetSelectStateSet(bool lines) const;
    void SetAmbientColor(const CColor &color) { m_ambient = color; }
    const CColor &GetAmbientColor() const { return m_ambient; }

    // Called by nodes below the root when they change; `temporary` for a change inside a
    // temporary subtree (a node with a temporary type and what it holds).
    void NodeChanged(bool temporary = false);
    // Called by a group when a child joined the tree below the root, or is about to leave it.
    // A small subtree of the model is journalled for caches that can follow it (picks);
    // caches of what is drawn rebuild as after any other change.
    void NodeAdded(CSceneNode &node);
    void NodeRemoved(CSceneNode &node);
    // A subtree that joined (added) or left the model: its visual nodes at that moment. The
    // journal holds no reference: a node that leaves is struck from the additions listed
    // before, so added nodes listed are in the tree, and removed ones serve as keys only.
    struct TreeChange
    {
        std::uint64_t revision;
        bool added;
        std::vector<CVisualNode *> visuals;
    };
    // What a look change touched: how a node shows (visibility, state sets), or only whether it
    // is selected, which changes neither what a pick may find nor where.
    enum LookChangeKind { eShowChange, eSelectionChange };
    // Called by a node below the root whose look changed: caches built from the tree may
    // update that node's part alone.
    void NodeLookChanged(CSceneNode &node, LookChangeKind kind = eShowChange);
    // Marks visual nodes selected or not as one look change: a large selection costs one
    // journal record, not one per node.
    void SetSelected(const std::vector<CVisualNode *> &nodes, bool selected);
    // The nodes whose look alone changed after `revision`, each once in the order of their
    // first change, when nothing else changed since; false when a cache built at `revision`
    // must be rebuilt.
    bool LookChangesSince(std::uint64_t revision, std::vector<CSceneNode *> &nodes) const;
    // For caches of the model that picks read: the look changes (selections left out) and the
    // tree changes, in order, after `revision`; false when such a cache must be rebuilt.
    // Changes inside temporary subtrees (a rubber band following the pointer) do not count.
    bool ModelChangesSince(std::uint64_t revision, std::vector<CSceneNode *> &looks,
                           std::vector<const TreeChange *> &tree) const;

protected:
    ~CScene() override;

private:
    void UnknownChange();
    void TemporaryChange();
    bool lookChangesSince(std::uint64_t revision, std::uint64_t otherChange, bool selections,
                          std::vector<CSceneNode *> &nodes) const;
    void treeChanged(CSceneNode &node, bool added);
    // Starts a journal record of `nodeCount` nodes changed at one revision, or of one node
    // that may extend a run of nodes changed one by one; false when the journal is full (the
    // caches then rebuild).
    bool startLookChange(LookChangeKind kind, std::size_t nodeCount, bool oneByOne);
    // Makes room for `nodeCount` more nodes by forgetting the oldest look changes; false when
    // they would fill half the journal alone.
    bool forgetOldestLookChanges(std::size_t nodeCount);

    CRefPtr<CGroupNode> m_root;
    CRefPtr<COcttreeNode> m_octree;
    std::array<CRefPtr<CClipPlane>, kClipPlaneCount> m_clipPlanes;
    CRefPtr<CStateSet> m_stateSet;
    CRefPtr<CStateSet> m_selectSolid;
    CRefPtr<CStateSet> m_selectLines;
    CColor m_ambient{50, 50, 50, 255};
    std::uint64_t m_revision = 1;
    // Look changes since the last other change of the model (m_modelStart; caches of what is
    // drawn also rebuild after tree changes, m_journalStart), in revision order; each names
    // its nodes from `firstNode` on in m_journalNodes up to the next change's. Nodes changed
    // one by one in a row (a visit restyling a floor) share a record, node i of it changed at
    // `revision` + i: a record each would cost three times the memory of the nodes. Bounded,
    // since past some length a rebuild costs less than the updates.
    struct LookChange
    {
        std::uint64_t revision; // of its first node
        std::size_t firstNode;
        LookChangeKind kind;
        bool oneByOne; // each node at a revision of its own; else all at `revision`
    };
    // The end of a change's nodes in m_journalNodes.
    std::size_t endOf(std::vector<LookChange>::const_iterator change) const;
    // The revision of a change's last node.
    std::uint64_t lastRevisionOf(std::vector<LookChange>::const_iterator change) const;
    std::vector<LookChange> m_journal;
    std::vector<CSceneNode *> m_journalNodes;
    // The nodes of show changes are held: picks hear of them after temporary subtrees changed,
    // which may have freed a node. Selections are listed only while no node left the tree
    // since (LookChangesSince), so their nodes live.
    std::vector<CRefPtr<CSceneNode>> m_shownNodesHeld;
    std::uint64_t m_journalStart = 1;
    // Look changes up to this revision were forgotten to bound the journal.
    std::uint64_t m_lookStart = 0;
    // Tree changes of the model since the last change that is neither such a change nor a
    // look change (m_modelStart); the look journal is kept across them for the model's caches.
    std::vector<TreeChange> m_treeJournal;
    std::size_t m_treeJournalVisuals = 0;
    std::uint64_t m_modelStart = 1;
    // The revision of the last change inside a temporary subtree; it keeps the journal.
    std::uint64_t m_temporaryChange = 0;
    bool m_dirty = true;
    bool m_tempDirty = false;
};

} // namespace vmk
