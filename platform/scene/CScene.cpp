#include "CScene.h"

#include "CVisualNode.h"

#include <Prefetch.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <unordered_set>

namespace vmk {

CScene::CScene()
    : m_root(new CGroupNode)
    , m_octree(new COcttreeNode)
    , m_stateSet(CStateSet::CreateStateSet())
    , m_selectSolid(CStateSet::CreateStateSet())
    , m_selectLines(CStateSet::CreateStateSet())
{
    m_root->m_ownerScene = this;
    m_root->takeSceneOfTop();
    m_root->AddChild(m_octree.get());
    m_selectSolid->SetMaterial(CColor(0, 0, 255, 255));
    m_selectLines->SetLightingEnabled(false);
    m_selectLines->SetMaterial(CColor(0, 0, 255, 255));
}

CScene::~CScene()
{
    // The tree may live on, held elsewhere: its nodes no longer report here.
    m_root->m_ownerScene = nullptr;
    m_root->takeSceneOfTop();
}

namespace {

bool drawsOnlyQuads(const CSceneNode &node)
{
    const auto *visual = dynamic_cast<const CVisualNode *>(&node);
    if (!visual || visual->GetRenderableCount() == 0)
        return false;
    for (int i = 0; i < visual->GetRenderableCount(); ++i) {
        if (visual->GetRenderable(i)->PrimitiveType() != ePrimitiveQuad)
            return false;
    }
    return true;
}

bool isHelper(const CSceneNode &node)
{
    return node.GetTempNodeType() != 0 || node.GetPriority() < 0 || drawsOnlyQuads(node);
}

} // namespace

CBox3f CScene::GetBoundingBox(bool includeHidden) const
{
    CBox3f box;
    for (int i = 0; i < m_root->NumChildren(); ++i) {
        const CSceneNode *child = m_root->GetChild(i);
        const bool model = child == m_octree.get() || !isHelper(*child);
        if (model && (includeHidden || child->IsVisible()))
            box.Extend(child->GetBoundingBox(includeHidden));
    }
    const CMatrix4f *transform = m_root->GetTransform();
    return transform && !box.IsEmpty() ? box.Transformed(*transform) : box;
}

CBox3f CScene::GetSafeBoundingBox() const
{
    CBox3f box = GetBoundingBox();
    if (box.IsEmpty())
        box = CBox3f(CVec3f(-0.5f, -0.5f, -0.5f), CVec3f(0.5f, 0.5f, 0.5f));
    return box;
}

namespace {
// A look change of every element of a large floor (a type hidden, all made see-through) stays
// in the journal: caches update the changed nodes alone. The bound keeps a scene whose caches
// never catch up from growing without end: past it the oldest half of the changes go, and only
// caches that had not caught up with those rebuild.
constexpr std::size_t kJournalLimit = std::size_t(1) << 21;
// How many nodes on a listing loads while it marks one.
constexpr std::size_t kLoadAhead = 8;
} // namespace

void CScene::SetDirty(bool dirty)
{
    m_dirty = dirty;
    if (dirty)
        UnknownChange();
}

void CScene::SetTempDirty(bool dirty)
{
    m_tempDirty = dirty;
    if (dirty)
        TemporaryChange();
}

void CScene::TemporaryChange()
{
    ++m_revision;
    m_temporaryChange = m_revision;
}

// Caches rebuild: the journals start afresh.
void CScene::UnknownChange()
{
    ++m_revision;
    m_journal.clear();
    m_journalNodes.clear();
    m_shownNodesHeld.clear();
    m_treeJournal.clear();
    m_treeJournalVisuals = 0;
    m_journalStart = m_modelStart = m_revision;
}

namespace {
// Adding or removing more visual nodes than this (a floor), or this many subtrees, before the
// caches rebuild anyway makes them rebuild; marks, red-lines and single elements are followed.
constexpr std::size_t kTreeChangeLimit = 4096;

// The visual nodes at and below a node outside temporary subtrees, unless there are more than
// `limit`.
bool collectModelVisuals(CSceneNode &node, std::size_t limit, std::vector<CVisualNode *> &visuals)
{
    if (node.GetTempNodeType() != 0)
        return true;
    if (CVisualNode *visual = node.AsVisualNode()) {
        visuals.push_back(visual);
        return visuals.size() <= limit;
    }
    if (const CGroupNodeBase *group = node.AsGroupNodeBase()) {
        for (int i = 0; i < group->NumChildren(); ++i) {
            if (!collectModelVisuals(*group->GetChild(i), limit, visuals))
                return false;
        }
    }
    return true;
}
} // namespace

void CScene::NodeAdded(CSceneNode &node)
{
    treeChanged(node, true);
}

void CScene::NodeRemoved(CSceneNode &node)
{
    treeChanged(node, false);
}

void CScene::treeChanged(CSceneNode &node, bool added)
{
    m_dirty = true;
    if (node.IsInTemporarySubtree()) {
        TemporaryChange();
        return;
    }
    std::vector<CVisualNode *> visuals;
    if (m_treeJournal.size() >= kTreeChangeLimit ||
        !collectModelVisuals(node, kTreeChangeLimit - m_treeJournalVisuals, visuals)) {
        UnknownChange();
        return;
    }
    if (!added && !visuals.empty()) {
        const std::unordered_set<const CVisualNode *> leaving(visuals.begin(), visuals.end());
        for (TreeChange &change : m_treeJournal) {
            if (change.added)
                change.visuals.erase(std::remove_if(change.visuals.begin(), change.visuals.end(),
                                                    [&leaving](const CVisualNode *visual) {
                                                        return leaving.count(visual) != 0;
                                                    }),
                                     change.visuals.end());
        }
    }
    ++m_revision;
    m_journalStart = m_revision;
    m_treeJournalVisuals += visuals.size();
    m_treeJournal.push_back({m_revision, added, std::move(visuals)});
}

void CScene::NodeLookChanged(CSceneNode &node, LookChangeKind kind)
{
    if (!startLookChange(kind, 1, true))
        return;
    m_journalNodes.push_back(&node);
    if (kind == eShowChange)
        m_shownNodesHeld.emplace_back(&node);
}

void CScene::SetSelected(const std::vector<CVisualNode *> &nodes, bool selected)
{
    std::vector<CVisualNode *> changed;
    changed.reserve(nodes.size());
    for (CVisualNode *node : nodes) {
        if (node->m_selected == selected)
            continue;
        node->m_selected = selected;
        // A node out of the scene shows its mark once it is back, like any new node.
        if (node->GetScene() == this)
            changed.push_back(node);
    }
    if (changed.empty() || !startLookChange(eSelectionChange, changed.size(), false))
        return;
    m_journalNodes.insert(m_journalNodes.end(), changed.begin(), changed.end());
}

bool CScene::startLookChange(LookChangeKind kind, std::size_t nodeCount, bool oneByOne)
{
    if (m_journalNodes.size() + nodeCount > kJournalLimit && !forgetOldestLookChanges(nodeCount)) {
        SetDirty();
        return false;
    }
    m_dirty = true;
    ++m_revision;
    // A node changed right after the last one of a run, with nothing else between, joins it.
    if (oneByOne && !m_journal.empty()) {
        const LookChange &last = m_journal.back();
        if (last.oneByOne && last.kind == kind &&
            lastRevisionOf(m_journal.end() - 1) + 1 == m_revision)
            return true;
    }
    m_journal.push_back({m_revision, m_journalNodes.size(), kind, oneByOne});
    return true;
}

std::size_t CScene::endOf(std::vector<LookChange>::const_iterator change) const
{
    return change + 1 != m_journal.end() ? (change + 1)->firstNode : m_journalNodes.size();
}

std::uint64_t CScene::lastRevisionOf(std::vector<LookChange>::const_iterator change) const
{
    return change->oneByOne ? change->revision + (endOf(change) - change->firstNode) - 1
                            : change->revision;
}

bool CScene::forgetOldestLookChanges(std::size_t nodeCount)
{
    const std::size_t keep = kJournalLimit / 2;
    if (nodeCount > keep)
        return false;
    // The oldest changes go, up to the first that starts at or after `atLeast` nodes; firstNode
    // grows along the journal. A run of nodes changed one by one that holds node `atLeast` is
    // cut there.
    const std::size_t atLeast = m_journalNodes.size() + nodeCount - keep;
    auto firstKept = std::partition_point(
        m_journal.begin(), m_journal.end(),
        [atLeast](const LookChange &change) { return change.firstNode < atLeast; });
    // The journal is never empty here: more than `keep` nodes are listed, from node 0 on.
    const auto cut = std::prev(firstKept);
    std::size_t dropped = endOf(cut);
    if (cut->oneByOne && dropped > atLeast) {
        dropped = atLeast;
        m_lookStart = cut->revision + (atLeast - cut->firstNode) - 1;
    } else {
        m_lookStart = lastRevisionOf(cut);
    }
    std::size_t heldDropped = 0;
    for (auto it = m_journal.begin(); it != firstKept; ++it) {
        if (it->kind == eShowChange)
            heldDropped += std::min(endOf(it), dropped) - it->firstNode;
    }
    if (dropped < endOf(cut)) {
        cut->revision = m_lookStart + 1;
        cut->firstNode = dropped;
        firstKept = cut;
    }
    m_shownNodesHeld.erase(m_shownNodesHeld.begin(),
                           m_shownNodesHeld.begin() + std::ptrdiff_t(heldDropped));
    m_journalNodes.erase(m_journalNodes.begin(), m_journalNodes.begin() + std::ptrdiff_t(dropped));
    m_journal.erase(m_journal.begin(), firstKept);
    for (LookChange &change : m_journal)
        change.firstNode -= dropped;
    return true;
}

bool CScene::LookChangesSince(std::uint64_t revision, std::vector<CSceneNode *> &nodes) const
{
    return lookChangesSince(revision, std::max(m_journalStart, m_temporaryChange), true, nodes);
}

bool CScene::ModelChangesSince(std::uint64_t revision, std::vector<CSceneNode *> &looks,
                               std::vector<const TreeChange *> &tree) const
{
    tree.clear();
    if (!lookChangesSince(revision, m_modelStart, false, looks))
        return false;
    for (const TreeChange &change : m_treeJournal) {
        if (change.revision > revision)
            tree.push_back(&change);
    }
    return true;
}

// The journal's look changes after `revision` (selections too, if asked), unless another change
// came after it.
bool CScene::lookChangesSince(std::uint64_t revision, std::uint64_t otherChange,
                              bool selections, std::vector<CSceneNode *> &nodes) const
{
    nodes.clear();
    if (revision < std::max(otherChange, m_lookStart))
        return false;
    // Changes after `revision` are at the end, from the first that starts after it or the run
    // before it.
    auto first = std::upper_bound(
        m_journal.begin(), m_journal.end(), revision,
        [](std::uint64_t r, const LookChange &change) { return r < change.revision; });
    std::size_t start = first == m_journal.end() ? m_journalNodes.size() : first->firstNode;
    if (first != m_journal.begin() && std::prev(first)->oneByOne) {
        --first;
        start = std::min(start, first->firstNode + std::size_t(revision - first->revision) + 1);
    }
    // Most listings name each node once.
    nodes.reserve(m_journalNodes.size() - start);
    // Numbers that no earlier listing, of any scene, gave a node.
    static std::atomic<std::uint64_t> lastListing{0};
    const std::uint64_t listing = lastListing.fetch_add(1, std::memory_order_relaxed) + 1;
    for (auto it = first; it != m_journal.end(); ++it) {
        if (it->kind == eSelectionChange && !selections)
            continue;
        for (std::size_t i = std::max(it->firstNode, start), end = endOf(it); i < end; ++i) {
            // The nodes lie apart in memory: those a few on load while this one is marked.
            if (i + kLoadAhead < end)
                Prefetch(&m_journalNodes[i + kLoadAhead]->m_listing);
            CSceneNode *node = m_journalNodes[i];
            if (node->m_listing != listing) {
                node->m_listing = listing;
                nodes.push_back(node);
            }
        }
    }
    return true;
}

bool CScene::AddClipPlane(int number, CClipPlane *plane)
{
    if (!plane || number < 0 || number >= kClipPlaneCount)
        return false;
    plane->SetClipPlaneNum(number);
    m_clipPlanes[static_cast<size_t>(number)] = plane;
    SetDirty();
    return true;
}

CClipPlane *CScene::GetClipPlane(int number) const
{
    if (number < 0 || number >= kClipPlaneCount)
        return nullptr;
    return m_clipPlanes[static_cast<size_t>(number)].get();
}

bool CScene::RemoveClipPlane(int number)
{
    if (!GetClipPlane(number))
        return false;
    m_clipPlanes[static_cast<size_t>(number)] = nullptr;
    SetDirty();
    return true;
}

bool CScene::DetachObject(CSceneNode *node)
{
    if (!node || !node->GetParent())
        return false;
    return node->GetParent()->RemoveChild(node);
}

void CScene::Clear()
{
    m_octree->RemoveAllChildren();
    m_root->RemoveAllChildren();
    m_root->AddChild(m_octree.get());
    for (CRefPtr<CClipPlane> &plane : m_clipPlanes)
        plane = nullptr;
    SetDirty();
}

CStateSet *CScene::GetSelectStateSet(bool lines) const
{
    return lines ? m_selectLines.get() : m_selectSolid.get();
}

void CScene::NodeChanged(bool temporary)
{
    m_dirty = true;
    if (temporary)
        TemporaryChange();
    else
        UnknownChange();
}

} // namespace vmk
