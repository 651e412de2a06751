#pragma once

#include <CRefPtr.h>
#include <CRenderable.h>
#include <CRubberRect.h>
#include <CScreenNode.h>
#include <CStateSet.h>
#include <values/CBox3.h>
#include <values/CMatrix4.h>

#include <cstdint>
#include <vector>

namespace vmk {

class CScene;

// What one frame draws, built from the scene on the CPU: renderables grouped by draw order,
// state and geometry, each group drawn with one instanced call.
class CDrawList
{
public:
    struct Instance
    {
        CMatrix4f world;
        CBox3f box;            // world bounds, for culling
        bool mirrored = false; // the transform turns the winding of faces around
    };

    struct Batch
    {
        int temp = 0; // temporary nodes are drawn after the model
        int priority = 0;
        CRefPtr<CRenderable> renderable; // the geometry (any of the instances' renderables)
        CRefPtr<CStateSet> state;
        std::vector<Instance> instances;
    };

    // Rebuilds from the visible nodes of the scene. A renderable is drawn with its own state
    // set, else its node's, else that of its nearest ancestor that has one, else the scene's
    // (a reference node's own state set comes first).
    void Build(const CScene &scene);

    const std::vector<Batch> &Batches() const { return m_batches; }
    const std::vector<CRefPtr<CScreenNode>> &ScreenNodes() const { return m_screenNodes; }
    const std::vector<CRefPtr<CRubberRect>> &RubberRects() const { return m_rubberRects; }
    std::size_t InstanceCount() const;

private:
    struct Collector;

    std::vector<Batch> m_batches;
    std::vector<CRefPtr<CScreenNode>> m_screenNodes;
    std::vector<CRefPtr<CRubberRect>> m_rubberRects;
};

} // namespace vmk
