#include "CDrawList.h"

#include <CGroupNode.h>
#include <CNodeVisitor.h>
#include <CRubberRect.h>
#include <CScene.h>
#include <CScreenNode.h>
#include <CVisualNode.h>
#include <Prefetch.h>

#include <algorithm>

namespace vmk {

namespace {
// Up to this many changed nodes are always updated in place.
constexpr std::size_t kFewChanges = 4096;
// How many changed nodes on an update loads while it works on one.
constexpr std::size_t kLoadAhead = 8;
} // namespace

void CDrawList::Slots::push(const Slot &slot)
{
    if (m_count++ == 0)
        m_first = slot;
    else
        m_more.push_back(slot);
}

CDrawList::Slot CDrawList::Slots::pop()
{
    --m_count;
    if (m_more.empty())
        return m_first;
    const Slot slot = m_more.back();
    m_more.pop_back();
    return slot;
}

CDrawList::Slot *CDrawList::Slots::find(const Batch *batch, std::size_t instance)
{
    if (m_count == 0)
        return nullptr;
    if (m_first.batch == batch && m_first.instance == instance)
        return &m_first;
    for (Slot &slot : m_more) {
        if (slot.batch == batch && slot.instance == instance)
            return &slot;
    }
    return nullptr;
}

std::size_t CDrawList::BatchKeyHash::operator()(const BatchKey &key) const
{
    const auto &[temp, priority, blended, state, geometry, primitive] = key;
    std::size_t hash = std::hash<std::uint64_t>()(state);
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<const void *>()(geometry));
    mix(std::size_t(temp) * 31 + std::size_t(priority));
    mix(std::size_t(blended) * 7 + std::size_t(primitive));
    return hash;
}

std::uint32_t CDrawList::placeOf(const CVisualNode &node)
{
    const std::uint32_t known = findPlace(node);
    if (known != kNoPlace)
        return known;
    const auto place = std::uint32_t(m_slots.size());
    m_slots.emplace_back();
    m_slots.back().node = &node;
    const std::uint64_t id = node.GetID() - m_firstId;
    if (node.GetID() >= m_firstId && id < m_placeById.size())
        m_placeById[id] = place;
    else
        m_places.emplace(&node, place);
    return place;
}

std::uint32_t CDrawList::findPlace(const CVisualNode &node) const
{
    const std::uint64_t id = node.GetID() - m_firstId;
    if (node.GetID() >= m_firstId && id < m_placeById.size())
        return m_placeById[id];
    const auto found = m_places.find(&node);
    return found == m_places.end() ? kNoPlace : found->second;
}

void CDrawList::indexPlaces()
{
    m_firstId = 0;
    m_placeById.clear();
    if (m_slots.empty())
        return;
    std::uint64_t first = m_slots.front().node->GetID(), last = first;
    for (const Slots &nodeSlots : m_slots) {
        first = std::min(first, nodeSlots.node->GetID());
        last = std::max(last, nodeSlots.node->GetID());
    }
    // Ids far apart (nodes of old and new scenes mixed) stay in the hash.
    if (last - first > 4 * m_slots.size() + 4096)
        return;
    m_firstId = first;
    m_placeById.assign(last - first + 1, kNoPlace);
    for (std::size_t place = 0; place < m_slots.size(); ++place)
        m_placeById[m_slots[place].node->GetID() - first] = std::uint32_t(place);
    m_places.clear();
}

// Walks the visible tree with a running world transform and sorts renderables into batches.
struct CDrawList::Collector
{
    explicit Collector(CDrawList &owner)
        : list(owner)
    {}

    CDrawList &list;
    std::vector<CBox3f> *touched = nullptr; // where added instances' boxes go, if anywhere
    // The keys of the states met so far: a key digests every value of its state, and thousands
    // of nodes share a handful of states.
    std::unordered_map<const CStateSet *, std::uint64_t> stateKeys;

    std::uint64_t keyOf(const CStateSet &state)
    {
        // Nodes met one after another mostly share their state (a type's elements restyled).
        if (&state == lastState)
            return lastKey;
        const auto [found, added] = stateKeys.try_emplace(&state, 0);
        if (added)
            found->second = state.Key();
        lastState = &state;
        lastKey = found->second;
        return lastKey;
    }
    const CStateSet *lastState = nullptr;
    std::uint64_t lastKey = 0;

    // inherited is the state set of the nearest ancestor that has one.
    void visit(CSceneNode &node, const CMatrix4f &parentWorld, int temp, CStateSet *inherited)
    {
        if (!node.IsVisible())
            return;
        const CMatrix4f world =
            node.GetTransform() ? *node.GetTransform() * parentWorld : parentWorld;
        temp = std::max(temp, node.GetTempNodeType());
        // Visual nodes first: they are most of the tree.
        if (CVisualNode *visual = node.AsVisualNode()) {
            addVisual(*visual, world, temp, inherited);
        } else if (const CGroupNodeBase *group = node.AsGroupNodeBase()) {
            CStateSet *state = group->GetNodeStateSet() ? group->GetNodeStateSet() : inherited;
            for (int i = 0; i < group->NumChildren(); ++i)
                visit(*group->GetChild(i), world, temp, state);
        } else if (auto *screen = dynamic_cast<CScreenNode *>(&node)) {
            list.m_screenNodes.emplace_back(screen);
        } else if (auto *rubber = dynamic_cast<CRubberRect *>(&node)) {
            list.m_rubberRects.emplace_back(rubber);
        }
    }

    void addVisual(CVisualNode &node, const CMatrix4f &world, int temp, CStateSet *inherited)
    {
        if (node.GetRenderableCount() == 0)
            return;
        const std::uint32_t place = list.placeOf(node);
        if (list.m_slots[place].empty())
            ++list.m_listedNodes;
        for (int r = 0; r < node.GetRenderableCount(); ++r) {
            CRenderable *renderable = node.GetRenderable(r);
            CStateSet *state = stateOf(node, *renderable, [inherited] { return inherited; });
            Batch &batch = batchFor(node, temp, *state, *renderable);
            batch.instances.push_back({world, renderable->GetBoundingBox().Transformed(world),
                                       world.Determinant3() < 0, &node, place});
            if (touched)
                touched->push_back(batch.instances.back().box);
            batch.revision = ++list.m_changes;
            list.m_slots[place].push({&batch, batch.instances.size() - 1});
        }
    }

    // The state a renderable of the node is drawn with; `inherited` is asked for only when
    // neither the node nor the renderable has one.
    template<typename Inherited>
    CStateSet *stateOf(const CVisualNode &node, CRenderable &renderable, const Inherited &inherited)
    {
        if (node.IsSelected() && list.m_scene)
            return list.m_scene->GetSelectStateSet(IsLinePrimitive(renderable.PrimitiveType()));
        CStateSet *state = node.NodeStateOverrides() ? node.GetNodeStateSet() : nullptr;
        if (!state)
            state = renderable.GetStateSet();
        if (!state)
            state = node.GetNodeStateSet();
        if (!state)
            state = inherited();
        return state;
    }

    BatchKey keyFor(const CVisualNode &node, int temp, CStateSet &state,
                    const CRenderable &renderable)
    {
        return BatchKey(temp, node.GetPriority(), state.IsBlended(), keyOf(state),
                        renderable.GeometryKey(), renderable.PrimitiveType());
    }

    Batch &batchFor(const CVisualNode &node, int temp, CStateSet &state, CRenderable &renderable)
    {
        return list.batchWith(keyFor(node, temp, state, renderable), state, renderable);
    }
};

CDrawList::Batch &CDrawList::batchWith(const BatchKey &key, CStateSet &state,
                                       CRenderable &renderable)
{
    if (Batch *found = m_index.value(key))
        return *found;
    Batch &batch = m_storage.emplace_back();
    batch.serial = m_storage.size() - 1;
    batch.temp = std::get<0>(key);
    batch.priority = std::get<1>(key);
    batch.renderable = &renderable;
    adopt(batch, key, state);
    m_index.insert(key, &batch);
    m_order.push_back(&batch);
    m_reorder = true;
    return batch;
}

void CDrawList::adopt(Batch &batch, const BatchKey &key, CStateSet &state)
{
    if (m_keys.size() <= batch.serial)
        m_keys.resize(batch.serial + 1);
    m_keys[batch.serial] = key;
    // Equal states share one object, so the renderer switches state only when the values
    // differ.
    batch.state = m_states.try_emplace(std::get<3>(key), &state).first->second;
    m_widestStroke = std::max({m_widestStroke, state.LineWidth(), state.PointSize()});
    m_shaderEffects = m_shaderEffects || state.GetShaderEffect();
}



namespace {

// Calls back for every node at and below a node, hidden ones too.
template<typename Callback>
class EachNodeVisitor : public CNodeVisitor
{
public:
    explicit EachNodeVisitor(Callback callback)
        : CNodeVisitor(eTraverseAll)
        , m_callback(callback)
    {}
    void Visit(CSceneNode &node) override { m_callback(node); }
    void Visit(CGroupNode &node) override
    {
        m_callback(node);
        CNodeVisitor::Visit(node);
    }

private:
    Callback m_callback;
};

template<typename Callback>
void forEachNode(CSceneNode &node, Callback callback)
{
    EachNodeVisitor<Callback> visitor(callback);
    node.Accept(visitor);
}

} // namespace

void CDrawList::clear()
{
    m_order.clear();
    m_index.clear();
    m_storage.clear();
    m_states.clear();
    m_places.clear();
    m_firstId = 0;
    m_placeById.clear();
    m_slots.clear();
    m_keys.clear();
    m_listedNodes = 0;
    m_screenNodes.clear();
    m_rubberRects.clear();
    m_touched.clear();
    m_restyles.clear();
    m_looks.clear();
    m_leaving.clear();
    m_widestStroke = 0.0f;
    m_shaderEffects = false;
}

// What a changed node inherits from its parent, worked out once for siblings met in a row
// (the changed nodes come in the order they changed, and a command changes siblings together).
struct CDrawList::ParentContext
{
    explicit ParentContext(const CScene &scene)
        : m_scene(scene)
    {}

    void moveTo(const CSceneNode &node)
    {
        const CGroupNodeBase *parent = node.GetParent();
        if (parent == m_parent && parent)
            return;
        m_parent = parent;
        m_worldKnown = false;
        if (!parent) {
            shown = true;
            temp = 0;
            inherited = m_scene.GetStateSet();
            return;
        }
        // Cousins (the meshes of one floor's elements) share all above their parents: the walk
        // up from the grandparent is made once for them.
        const CGroupNodeBase *grandparent = parent->GetParent();
        if (!m_aboveKnown || grandparent != m_grandparent)
            lookAbove(grandparent);
        shown = m_aboveShown && parent->IsVisible();
        temp = std::max(m_aboveTemp, parent->GetTempNodeType());
        inherited = parent->GetNodeStateSet() ? parent->GetNodeStateSet() : m_aboveInherited;
    }
    // The parent's world transform, worked out on first use: restyled nodes need none.
    const CMatrix4f &World()
    {
        if (!m_worldKnown)
            m_world = m_parent ? m_parent->GetWorldTransform() : CMatrix4f();
        m_worldKnown = true;
        return m_world;
    }

    bool shown = true;
    int temp = 0;
    CStateSet *inherited = nullptr;

private:
    // What the nodes at and above `grandparent` give its grandchildren.
    void lookAbove(const CGroupNodeBase *grandparent)
    {
        m_aboveKnown = true;
        m_grandparent = grandparent;
        m_aboveShown = !grandparent || grandparent->IsShown();
        m_aboveTemp = 0;
        m_aboveInherited = nullptr;
        for (const CSceneNode *a = grandparent; a; a = a->GetParent()) {
            m_aboveTemp = std::max(m_aboveTemp, a->GetTempNodeType());
            if (!m_aboveInherited)
                m_aboveInherited = a->GetNodeStateSet();
        }
        if (!m_aboveInherited)
            m_aboveInherited = m_scene.GetStateSet();
    }

    const CScene &m_scene;
    const CGroupNodeBase *m_parent = nullptr;
    const CGroupNodeBase *m_grandparent = nullptr;
    bool m_aboveKnown = false;
    bool m_aboveShown = true;
    int m_aboveTemp = 0;
    CStateSet *m_aboveInherited = nullptr;
    bool m_worldKnown = false;
    CMatrix4f m_world;
};

void CDrawList::Build(const CScene &scene)
{
    clear();
    m_scene = &scene;
    m_sceneRevision = scene.Revision();
    Collector collector(*this);
    collector.visit(*scene.GetRootNode(), CMatrix4f(), 0, scene.GetStateSet());
    sortBatches();
    indexPlaces();
}

bool CDrawList::Update(const CScene &scene)
{
    m_touched.clear();
    if (m_scene == &scene && m_sceneRevision == scene.Revision())
        return false;
    // Updating in place costs about what listing anew does per node; past the listed nodes
    // (most of a scene shown at once) listing anew costs less.
    if (m_scene != &scene || !scene.LookChangesSince(m_sceneRevision, m_changed) ||
        m_changed.size() > m_listedNodes + kFewChanges) {
        Build(scene);
        return true;
    }
    keepTopmost(m_changed);
    Collector collector(*this);
    collector.touched = &m_touched;
    ParentContext context(scene);
    // A node shown before and after keeps its instances, which change batch only when its
    // state does; the others go out, and come back with their subtrees where they show.
    m_restyles.clear();
    m_looks.clear();
    m_leaving.resize(m_storage.size());
    m_shown.clear();
    for (std::size_t i = 0; i < m_changed.size(); ++i) {
        // The changed nodes and their parents lie apart in memory: those a few nodes on load
        // while this one is updated.
        if (i + kLoadAhead < m_changed.size())
            PrefetchObject(m_changed[i + kLoadAhead]);
        if (i + kLoadAhead / 2 < m_changed.size()) {
            if (const CGroupNodeBase *parent = m_changed[i + kLoadAhead / 2]->GetParent())
                PrefetchObject(parent);
        }
        CSceneNode *node = m_changed[i];
        // A hidden node's parent does not matter.
        const bool visible = node->IsVisible();
        if (visible)
            context.moveTo(*node);
        const CVisualNode *visual = visible ? node->AsVisualNode() : nullptr;
        if (visual && context.shown &&
            listRestyles(collector, *visual, context, m_changed.size() - i))
            continue;
        if (!removeSubtree(*node)) {
            Build(scene);
            return true;
        }
        if (visible && context.shown)
            m_shown.push_back(node);
    }
    regroup();
    for (CSceneNode *node : m_shown) {
        context.moveTo(*node);
        collector.visit(*node, context.World(), context.temp, context.inherited);
    }
    if (m_reorder)
        sortBatches();
    m_sceneRevision = scene.Revision();
    return false;
}

bool CDrawList::listRestyles(Collector &collector, const CVisualNode &node,
                             const ParentContext &context, std::size_t nodesLeft)
{
    const std::uint32_t place = findPlace(node);
    if (place == kNoPlace)
        return false;
    const Slots &nodeSlots = m_slots[place];
    // Slots follow the renderables in order; a node out of the list has none.
    if (nodeSlots.size() != std::size_t(node.GetRenderableCount()) || nodeSlots.empty())
        return false;
    const int temp = std::max(context.temp, node.GetTempNodeType());
    for (int r = 0; r < node.GetRenderableCount(); ++r) {
        CRenderable &renderable = *node.GetRenderable(r);
        CStateSet &state =
            *collector.stateOf(node, renderable, [&context] { return context.inherited; });
        const BatchKey key = collector.keyFor(node, temp, state, renderable);
        const Batch &from = *nodeSlots.at(std::size_t(r)).batch;
        if (key == keyOf(from))
            continue;
        // The first restyle makes room for those the changed nodes left may bring, one each
        // mostly, in as many batches at most as there are: a large change grows no vectors.
        if (m_restyles.empty()) {
            m_restyles.reserve(nodesLeft);
            m_looks.reserve(std::min(nodesLeft, m_storage.size()));
        }
        const std::uint32_t look = lookFor(m_leaving[from.serial], key, state, renderable);
        m_restyles.push_back({place, std::uint32_t(r), std::uint32_t(from.serial), look});
    }
    return true;
}

std::uint32_t CDrawList::lookFor(Leaving &from, const BatchKey &key, CStateSet &state,
                                 CRenderable &renderable)
{
    if (from.count++ > 0) {
        if (key == m_looks[from.look].key)
            return from.look;
        from.whole = false;
    }
    // Nodes restyled one after another mostly take one look, whatever batch they leave.
    if (m_looks.empty() || key != m_looks.back().key)
        m_looks.push_back({key, &state, &renderable});
    const auto look = std::uint32_t(m_looks.size() - 1);
    if (from.count == 1)
        from.look = look;
    return look;
}

void CDrawList::regroup()
{
    if (m_restyles.empty())
        return;
    // Every restyled instance touches one box: its batch's key changes, or it moves.
    m_touched.reserve(m_touched.size() + m_restyles.size());
    // A batch whose instances all take one new look that no batch has yet takes that look:
    // restyling the instances of a shared body costs one change of key.
    for (std::size_t serial = 0; serial < m_leaving.size(); ++serial) {
        // Each batch's instances lie apart: those of the batches a few on load meanwhile.
        if (serial + kLoadAhead < m_leaving.size() && m_leaving[serial + kLoadAhead].count > 0)
            Prefetch(m_storage[serial + kLoadAhead].instances.data());
        Leaving &leaving = m_leaving[serial];
        if (leaving.count == 0)
            continue;
        Batch &batch = m_storage[serial];
        const Look &look = m_looks[leaving.look];
        leaving.whole = leaving.whole && leaving.count == batch.instances.size() &&
                        rekey(batch, look.key, *look.state);
    }
    for (const Restyle &restyle : m_restyles) {
        if (!m_leaving[restyle.from].whole)
            moveInstance(restyle);
    }
    std::fill(m_leaving.begin(), m_leaving.end(), Leaving());
}

bool CDrawList::rekey(Batch &batch, const BatchKey &key, CStateSet &state)
{
    if (!m_index.insert(key, &batch))
        return false;
    m_index.erase(keyOf(batch));
    m_reorder = m_reorder || std::get<0>(key) != batch.temp ||
                std::get<1>(key) != batch.priority ||
                std::get<2>(key) != std::get<2>(keyOf(batch));
    batch.temp = std::get<0>(key);
    batch.priority = std::get<1>(key);
    adopt(batch, key, state);
    batch.revision = ++m_changes;
    for (const Instance &instance : batch.instances)
        m_touched.push_back(instance.box);
    return true;
}

void CDrawList::moveInstance(const Restyle &restyle)
{
    const Look &look = m_looks[restyle.look];
    Batch &to = batchWith(look.key, *look.state, *look.renderable);
    Slot &slot = m_slots[restyle.place].at(restyle.index);
    const Slot from = slot;
    to.instances.push_back(from.batch->instances[from.instance]);
    to.revision = ++m_changes;
    // The slot follows first, so that the gap's fix-up sees only the slots still there.
    slot = {&to, to.instances.size() - 1};
    removeInstance(from);
}

// A node under another changed node goes out and comes back with that node's subtree. Only
// groups have nodes under them: with no group changed, every node stands on its own.
void CDrawList::keepTopmost(std::vector<CSceneNode *> &changed)
{
    std::vector<const CSceneNode *> groups;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (i + kLoadAhead < changed.size())
            Prefetch(changed[i + kLoadAhead]);
        if (!changed[i]->AsVisualNode())
            groups.push_back(changed[i]);
    }
    if (groups.empty())
        return;
    std::sort(groups.begin(), groups.end());
    auto underAGroup = [&groups](const CSceneNode *node) {
        const CSceneNode *a = node->GetParent();
        while (a && !std::binary_search(groups.begin(), groups.end(), a))
            a = a->GetParent();
        return a != nullptr;
    };
    changed.erase(std::remove_if(changed.begin(), changed.end(), underAGroup), changed.end());
}

bool CDrawList::removeSubtree(CSceneNode &node)
{
    // A visual node has nothing below it: most changed nodes need no walk.
    if (const CVisualNode *visual = node.AsVisualNode()) {
        removeVisual(*visual);
        return true;
    }
    bool overlays = false;
    forEachNode(node, [&](CSceneNode &n) {
        if (const CVisualNode *visual = n.AsVisualNode())
            removeVisual(*visual);
        else
            overlays = overlays || dynamic_cast<CScreenNode *>(&n) || dynamic_cast<CRubberRect *>(&n);
    });
    return !overlays;
}

void CDrawList::removeVisual(const CVisualNode &visual)
{
    const std::uint32_t place = findPlace(visual);
    if (place == kNoPlace || m_slots[place].empty())
        return;
    // A slot leaves the node's list before its instance goes, so that the fix-up of moved
    // instances sees only the slots still standing, this node's too.
    Slots &nodeSlots = m_slots[place];
    while (!nodeSlots.empty())
        removeInstance(nodeSlots.pop());
    --m_listedNodes;
}

void CDrawList::removeInstance(const Slot &slot)
{
    std::vector<Instance> &instances = slot.batch->instances;
    const std::size_t last = instances.size() - 1;
    m_touched.push_back(instances[slot.instance].box);
    if (slot.instance != last) {
        // The last instance fills the gap; its node's slot follows it.
        instances[slot.instance] = instances[last];
        if (Slot *moved = m_slots[instances[slot.instance].place].find(slot.batch, last))
            moved->instance = slot.instance;
    }
    instances.pop_back();
    slot.batch->revision = ++m_changes;
}

void CDrawList::sortBatches()
{
    m_reorder = false;
    // Model first, then temporary nodes; within each by priority, except that negative
    // priorities (marks, labels) come after all others; blended batches last so that what lies
    // behind them is drawn already.
    std::stable_sort(m_order.begin(), m_order.end(), [](const Batch *a, const Batch *b) {
        auto order = [](const Batch &batch) {
            return std::make_tuple(batch.temp, batch.priority < 0, batch.priority,
                                   batch.state->IsBlended());
        };
        return order(*a) < order(*b);
    });
}

bool CDrawList::StatesUnchanged() const
{
    for (const auto &[key, state] : m_states) {
        if (state->Key() != key)
            return false;
    }
    return true;
}

std::size_t CDrawList::InstanceCount() const
{
    std::size_t count = 0;
    for (const Batch *batch : m_order)
        count += batch->instances.size();
    return count;
}

} // namespace vmk
