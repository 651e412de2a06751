#pragma once

#include <PointerTable.h>

#include <CRefPtr.h>
#include <CRenderable.h>
#include <CRubberRect.h>
#include <CScreenNode.h>
#include <CStateSet.h>
#include <values/CBox3.h>
#include <values/CMatrix4.h>

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vmk {

class CScene;
class CSceneNode;
class CVisualNode;

// What one frame draws, built from the scene on the CPU: renderables grouped by draw order,
// state and geometry. A change of nodes' visibility or state sets alone is updated in place:
// hidden nodes' instances go, shown ones come, and restyled ones change batch - a batch whose
// instances all take one new state is listed under it whole, without a move. Anything else
// rebuilds the list.
class CDrawList
{
public:
    struct Instance
    {
        CMatrix4f world;
        CBox3f box;                         // world bounds, for culling
        bool mirrored = false;              // the transform turns the winding of faces around
        const CVisualNode *owner = nullptr; // the node drawn
        std::uint32_t place = 0;            // the list's own record of the owner's slots
    };

    struct Batch
    {
        int temp = 0; // temporary nodes are drawn after the model
        int priority = 0;
        CRefPtr<CRenderable> renderable; // the geometry (any of the instances' renderables)
        CRefPtr<CStateSet> state;
        std::vector<Instance> instances;
        // Grows whenever the instances change, for caches built from them.
        std::uint64_t revision = 0;
        // Its place among the batches made since the list was built (0, 1, ...), for caches
        // kept beside the list.
        std::size_t serial = 0;
    };

    // Rebuilds from the visible nodes of the scene. A renderable is drawn with its own state
    // set, else its node's, else that of its nearest ancestor that has one, else the scene's
    // (a reference node's own state set comes first).
    void Build(const CScene &scene);
    // Brings the list up to the scene's revision: the changed nodes alone when only looks
    // changed since the last build, else a rebuild. Answers true when it rebuilt.
    bool Update(const CScene &scene);

    // In draw order. Batches live as long as the list is not rebuilt; an update may leave a
    // batch without instances.
    const std::vector<Batch *> &Batches() const { return m_order; }
    const std::vector<CRefPtr<CScreenNode>> &ScreenNodes() const { return m_screenNodes; }
    const std::vector<CRefPtr<CRubberRect>> &RubberRects() const { return m_rubberRects; }
    std::size_t InstanceCount() const;

    // World boxes of the instances the last update took out or put in (nothing after a
    // rebuild): the picture changed within them alone.
    const std::vector<CBox3f> &TouchedBoxes() const { return m_touched; }
    // The widest line or largest point any batch draws, in pixels.
    float WidestStroke() const { return m_widestStroke; }
    // Whether a batch draws with a shader effect, whose uniforms may change without notice.
    bool DrawsShaderEffects() const { return m_shaderEffects; }
    // Whether the state sets the batches draw with still hold the values they were listed
    // with (a caller may have changed one in place).
    bool StatesUnchanged() const;

private:
    struct Collector;
    // (temp, priority, blended, state key, geometry, primitive type)
    using BatchKey = std::tuple<int, int, bool, std::uint64_t, const void *, int>;
    struct Slot
    {
        Batch *batch;
        std::size_t instance;
    };
    // Where a node's instances are. Most nodes draw one renderable: its slot is kept inline.
    class Slots
    {
    public:
        bool empty() const { return m_count == 0; }
        void push(const Slot &slot);
        Slot pop(); // the one pushed last
        Slot *find(const Batch *batch, std::size_t instance);
        std::size_t size() const { return m_count; }
        // In the order pushed.
        Slot &at(std::size_t i) { return i == 0 ? m_first : m_more[i - 1]; }
        const Slot &at(std::size_t i) const { return i == 0 ? m_first : m_more[i - 1]; }

        const CVisualNode *node = nullptr; // whose slots they are

    private:
        std::size_t m_count = 0;
        Slot m_first{nullptr, 0};
        std::vector<Slot> m_more;
    };
    struct BatchKeyHash
    {
        std::size_t operator()(const BatchKey &key) const;
    };

    struct ParentContext;
    // The new look of restyled instances; the instances of a batch restyled alike share one.
    struct Look
    {
        BatchKey key;
        CStateSet *state;
        CRenderable *renderable;
    };
    // A listed instance whose node stays shown in another look: its node's place, which of the
    // node's renderables, the serial of the batch it is in and its look in m_looks. Small, as a
    // look change of a whole floor lists one for every element.
    struct Restyle
    {
        std::uint32_t place;
        std::uint32_t index;
        std::uint32_t from;
        std::uint32_t look;
    };
    // The restyles of one update that leave a batch: how many, the look of the first, and
    // whether all take that look.
    struct Leaving
    {
        std::uint32_t count = 0;
        std::uint32_t look = 0;
        bool whole = true;
    };

    void clear();
    const BatchKey &keyOf(const Batch &batch) const { return m_keys[batch.serial]; }
    // The batch listed under the key, made when there is none.
    Batch &batchWith(const BatchKey &key, CStateSet &state, CRenderable &renderable);
    // Records the batch's key and draws it with (the shared copy of) the state; the caller
    // lists it in the index.
    void adopt(Batch &batch, const BatchKey &key, CStateSet &state);
    // Lists the look changes of a node listed and still shown, one of `nodesLeft` changed
    // nodes still to update; false when the node is not listed as it is (it goes out and
    // comes back).
    bool listRestyles(Collector &collector, const CVisualNode &node, const ParentContext &context,
                      std::size_t nodesLeft);
    // The index in m_looks of a new look for instances leaving `from`.
    std::uint32_t lookFor(Leaving &from, const BatchKey &key, CStateSet &state,
                          CRenderable &renderable);
    void regroup();
    // Lists a batch under another key (all its instances changed to it), unless another batch
    // is listed under that key: then answers false and changes nothing.
    bool rekey(Batch &batch, const BatchKey &key, CStateSet &state);
    void moveInstance(const Restyle &restyle);
    // Keeps those of the changed nodes that lie under no other changed node, in their order.
    static void keepTopmost(std::vector<CSceneNode *> &changed);
    // Takes out the instances of the visual nodes at and below a node; false when the node
    // holds overlays, which only a rebuild lists.
    bool removeSubtree(CSceneNode &node);
    void removeVisual(const CVisualNode &visual);
    void removeInstance(const Slot &slot);
    // The place of a node's slots, made on first use; kept while the node is out of the list,
    // so that a node hidden and shown again costs no allocation.
    std::uint32_t placeOf(const CVisualNode &node);
    // The place of a node's slots, or kNoPlace.
    std::uint32_t findPlace(const CVisualNode &node) const;
    // Places by node id over the ids of the listed nodes (made one after another, mostly),
    // for the look-ups of an update; the nodes listed later go to the hash.
    void indexPlaces();
    void sortBatches();

    std::deque<Batch> m_storage; // stable addresses for m_order and the slots
    std::vector<Batch *> m_order;
    PointerTable<BatchKey, Batch *, ScatteredHome<BatchKeyHash>> m_index;
    std::map<std::uint64_t, CRefPtr<CStateSet>> m_states;
    static constexpr std::uint32_t kNoPlace = ~0u;
    std::unordered_map<const CVisualNode *, std::uint32_t> m_places;
    std::uint64_t m_firstId = 0; // of m_placeById
    std::vector<std::uint32_t> m_placeById;
    std::vector<BatchKey> m_keys; // the key each batch is listed under, by serial
    std::vector<Slots> m_slots; // by place
    std::size_t m_listedNodes = 0; // with instances in the list
    std::vector<CRefPtr<CScreenNode>> m_screenNodes;
    std::vector<CRefPtr<CRubberRect>> m_rubberRects;
    std::vector<CBox3f> m_touched;
    // Working storage of an update, kept from one to the next: a look change of a whole floor
    // fills them with a record for every element, which taken afresh each time are pages the
    // system must clear first.
    std::vector<CSceneNode *> m_changed;
    std::vector<CSceneNode *> m_shown;
    std::vector<Restyle> m_restyles;
    std::vector<Look> m_looks;
    std::vector<Leaving> m_leaving; // by batch serial; all as made between updates
    float m_widestStroke = 0.0f;
    bool m_shaderEffects = false;
    bool m_reorder = false; // batches were added or changed their place in the draw order
    const CScene *m_scene = nullptr;
    std::uint64_t m_sceneRevision = 0;
    std::uint64_t m_changes = 0;
};

} // namespace vmk
