#include "CDrawList.h"

#include <CGroupNode.h>
#include <CRubberRect.h>
#include <CScene.h>
#include <CScreenNode.h>
#include <CVisualNode.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace vmk {

// Walks the visible tree with a running world transform and sorts renderables into batches.
struct CDrawList::Collector
{
    CDrawList &list;
    // (temp, priority, blended, state key, geometry, primitive type) -> batch index
    std::map<std::tuple<int, int, bool, std::uint64_t, const void *, int>, size_t> index;
    std::map<std::uint64_t, CRefPtr<CStateSet>> states;

    // inherited is the state set of the nearest ancestor that has one.
    void visit(CSceneNode &node, const CMatrix4f &parentWorld, int temp, CStateSet *inherited)
    {
        if (!node.IsVisible())
            return;
        const CMatrix4f world =
            node.GetTransform() ? *node.GetTransform() * parentWorld : parentWorld;
        temp = std::max(temp, node.GetTempNodeType());
        if (auto *group = dynamic_cast<CGroupNode *>(&node)) {
            CStateSet *state = group->GetNodeStateSet() ? group->GetNodeStateSet() : inherited;
            for (int i = 0; i < group->NumChildren(); ++i)
                visit(*group->GetChild(i), world, temp, state);
        } else if (auto *visual = dynamic_cast<CVisualNode *>(&node)) {
            addVisual(*visual, world, temp, inherited);
        } else if (auto *screen = dynamic_cast<CScreenNode *>(&node)) {
            list.m_screenNodes.emplace_back(screen);
        } else if (auto *rubber = dynamic_cast<CRubberRect *>(&node)) {
            list.m_rubberRects.emplace_back(rubber);
        }
    }

    void addVisual(CVisualNode &node, const CMatrix4f &world, int temp, CStateSet *inherited)
    {
        for (int r = 0; r < node.GetRenderableCount(); ++r) {
            CRenderable *renderable = node.GetRenderable(r);
            CStateSet *state = node.NodeStateOverrides() ? node.GetNodeStateSet() : nullptr;
            if (!state)
                state = renderable->GetStateSet();
            if (!state)
                state = node.GetNodeStateSet();
            if (!state)
                state = inherited;
            const std::uint64_t stateKey = state->Key();
            states.emplace(stateKey, state);
            const auto key =
                std::make_tuple(temp, node.GetPriority(), state->IsBlended(), stateKey,
                                renderable->GeometryKey(), renderable->PrimitiveType());
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, list.m_batches.size()).first;
                Batch batch;
                batch.temp = temp;
                batch.priority = node.GetPriority();
                batch.renderable = renderable;
                // Equal states share one object, so the renderer switches state only when the
                // values differ.
                batch.state = states[stateKey];
                list.m_batches.push_back(std::move(batch));
            }
            list.m_batches[it->second].instances.push_back(
                {world, renderable->GetBoundingBox().Transformed(world), world.Determinant3() < 0});
        }
    }
};

void CDrawList::Build(const CScene &scene)
{
    m_batches.clear();
    m_screenNodes.clear();
    m_rubberRects.clear();
    Collector collector{*this, {}, {}};
    collector.visit(*scene.GetRootNode(), CMatrix4f(), 0, scene.GetStateSet());
    // Model first, then temporary nodes; within each by priority, except that negative
    // priorities (marks, labels) come after all others; blended batches last so that what lies
    // behind them is drawn already.
    std::stable_sort(m_batches.begin(), m_batches.end(), [](const Batch &a, const Batch &b) {
        auto order = [](const Batch &batch) {
            return std::make_tuple(batch.temp, batch.priority < 0, batch.priority,
                                   batch.state->IsBlended());
        };
        return order(a) < order(b);
    });
}

std::size_t CDrawList::InstanceCount() const
{
    std::size_t count = 0;
    for (const Batch &batch : m_batches)
        count += batch.instances.size();
    return count;
}

} // namespace vmk
