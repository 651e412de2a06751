#pragma once

#include "CBoundingVolumeHierarchy.h"
#include "CScene.h"
#include "CVisualNode.h"
#include "RaySceneQueryResult.h"

#include <CRefPtr.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vmk {

class CViewport;
class CVisualNodeFilter;

// Finds the visible, selectable visual nodes of a scene under a ray or inside a screen
// rectangle; temporary subtrees (rubber bands, previews) are never picked. The world boxes and
// their hierarchy are rebuilt only when the model changed otherwise than by looks and small
// additions or removals: hiding, showing or restyling nodes updates their entries alone; nodes
// added meanwhile (marks, red-lines) are kept beside the hierarchy and tested one by one, and
// removed ones are left out; changes inside temporary subtrees change nothing.
class CScenePicker
{
public:
    // How far from a line a ray may pass and still hit it: base + perDistance * t at distance
    // t along the ray (model units).
    struct LineTolerance
    {
        double base = 0.0;
        double perDistance = 0.0;
    };

    explicit CScenePicker(CScene *scene);

    // Hits of the ray from `from` towards `to`, nearest first; only the nearest when asked.
    std::vector<RaySceneQueryResult> PickRay(const CVec3 &from, const CVec3 &to,
                                             const CVisualNodeFilter *filter,
                                             const LineTolerance &tolerance, bool nearestOnly);
    // The nodes whose world box lies wholly inside the screen rectangle (corners in any order);
    // with `crossing`, also those of which some triangle, segment or point shows inside it.
    std::vector<CSceneNode *> PickRect(const CViewport &viewport, double x1, double y1, double x2,
                                       double y2, const CVisualNodeFilter *filter,
                                       bool crossing = false);
    // The shown drawings in screen pixels (CVectorGraphics2D) that have a hit-test precision
    // and are drawn at or that near the window point (pixels, y downward), each as a hit at its
    // model point; the distance is left to the caller, who knows the pick's ray.
    std::vector<RaySceneQueryResult> PickScreenGraphics(const CViewport &viewport, double x,
                                                        double y,
                                                        const CVisualNodeFilter *filter) const;

    // Brings the world boxes and their hierarchy up to date with the scene; every pick does so
    // first.
    void Refresh();

    // Number of selectable visual nodes the picker holds (hidden ones too), after the last
    // refresh.
    int EntryCount() const { return static_cast<int>(m_entryOf.size()); }
    // How many times the boxes' hierarchy was built.
    int BuildCount() const { return m_buildCount; }

private:
    struct Entry
    {
        CRefPtr<CVisualNode> node;
        CMatrix4f world;
        CBox3 box;
        bool clipped = true;
        bool hidden = false;  // the node or one of its ancestors is hidden
        bool removed = false; // the node left the model after the last rebuild
    };

    void rebuild();
    void fillEntry(Entry &entry, CVisualNode &node) const;
    // Follows nodes added to and removed from the model, in order; false when so many were
    // added that a rebuild is due.
    bool followTreeChanges(const std::vector<const CScene::TreeChange *> &changes);
    // Visibility and clipping of the entries at and below a node whose look changed.
    void updateEntries(CSceneNode &node);
    void updateEntry(Entry &entry) const;
    bool accepts(const Entry &entry, const CVisualNodeFilter *filter) const;
    // The nearest hit of the entry's node that no clip plane cuts away.
    bool hitEntry(const Entry &entry, const CRay &ray, const LineTolerance &tolerance,
                  RaySceneQueryResult &hit) const;
    bool isClipped(const Entry &entry, const CVec3 &point) const;

    CScene *m_scene;
    std::uint64_t m_revision = 0;
    // Entries from m_indexedCount on were added after the hierarchy was built.
    std::vector<Entry> m_entries;
    std::size_t m_indexedCount = 0;
    int m_buildCount = 0;
    std::unordered_map<const CVisualNode *, std::size_t> m_entryOf;
    CBoundingVolumeHierarchy m_hierarchy;
};

} // namespace vmk
