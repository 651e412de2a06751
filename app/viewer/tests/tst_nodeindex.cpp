// The view's index of element nodes by element type and by the EDO a piece was cut from: it
// follows the nodes as they come and go, and the visits it scopes leave the scene as walks over
// every node would.
#include "DLXBasicVisibleFilter.h"
#include "DLXElementNodeIndex.h"
#include "DLXElementStateVisitors.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSWBatchNode.h"
#include "ViewerSceneFixture.h"

#include <CNodeVisitor.h>
#include <CScene.h>
#include <CVisualNode.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace viewertest {
namespace {

using Ids = std::set<quint64>;

// The ids of the listed nodes, each listed with the node the view finds by its id.
Ids sorted(const DLXElementNodeIndex::Nodes &nodes, const DLXModelViewerUI &view)
{
    Ids ids;
    for (const auto &[id, node] : nodes) {
        EXPECT_EQ(node, view.nodeById(id)) << id;
        ids.insert(id);
    }
    return ids;
}

// Every mesh of the model with what it shows: visible or not, and its node's state set.
class MeshLooks : public vmk::CNodeVisitor
{
public:
    MeshLooks()
        : vmk::CNodeVisitor(eTraverseAll)
    {}
    void Visit(vmk::CVisualNode &node) override
    {
        if (dynamic_cast<DLXSWBatchNode *>(&node))
            looks.emplace_back(&node, node.IsVisible(), node.GetNodeStateSet());
        vmk::CNodeVisitor::Visit(node);
    }
    std::vector<std::tuple<const vmk::CSceneNode *, bool, const vmk::CStateSet *>> looks;
};

class NodeIndexTest : public ViewerSceneFixture
{
protected:
    const DLXElementNodeIndex &index() { return m_view->nodeIndex(); }
    // The index lists exactly the ids of the view's two node maps.
    void expectIndexMatchesMaps()
    {
        Ids mapped;
        for (const auto *map : {&m_view->edoNodes(), &m_view->slicedEdoNodes()}) {
            for (const auto &[id, node] : *map)
                mapped.insert(id);
        }
        Ids listed;
        for (const quint64 type : {kWallType, kSlabType, kPartType, kLineType}) {
            for (const quint64 id : sorted(index().nodesOfType(type), *m_view))
                EXPECT_TRUE(listed.insert(id).second) << id << " under two types";
        }
        EXPECT_EQ(listed, mapped);
        EXPECT_EQ(index().size(), mapped.size());
    }
    std::vector<std::tuple<const vmk::CSceneNode *, bool, const vmk::CStateSet *>> looks()
    {
        MeshLooks visitor;
        m_view->scene()->GetRootOcttreeNode()->Accept(visitor);
        return visitor.looks;
    }
};

TEST_F(NodeIndexTest, FollowsAddsRemovalsAndClears)
{
    buildLowerFloor();
    // Parts are listed under their parent's type, which decides whether they show.
    EXPECT_EQ(sorted(index().nodesOfType(kSlabType), *m_view), (Ids{kParent, kPart, kOtherChild}));
    EXPECT_EQ(sorted(index().nodesOfType(kWallType), *m_view),
              (Ids{kWall, kTwoBodies, kNearIdentity, kCut, m_pieces[0], m_pieces[1]}));
    EXPECT_EQ(sorted(index().nodesOfType(kLineType), *m_view), Ids{kLines});
    EXPECT_EQ(sorted(index().slicesOf(kCut), *m_view), (Ids{m_pieces[0], m_pieces[1]}));
    EXPECT_TRUE(index().nodesOfType(kPartType).empty());
    expectIndexMatchesMaps();

    m_view->removeEdoNode(kParent);
    EXPECT_TRUE(index().nodesOfType(kSlabType).empty());
    m_view->removeEdoNode(m_pieces[0]);
    EXPECT_EQ(sorted(index().slicesOf(kCut), *m_view), Ids{m_pieces[1]});
    m_view->removeSlicedEdoNode(m_pieces[1]);
    EXPECT_TRUE(index().slicesOf(kCut).empty());
    expectIndexMatchesMaps();
    for (const quint64 removed : Ids{kParent, kPart, m_pieces[0], m_pieces[1]})
        EXPECT_EQ(m_view->nodeById(removed), nullptr) << removed;

    // Added again, and an element of another floor added on its own.
    m_project->project()->modelDataManager()->loadFloors({kFloor, kUpperFloor});
    m_view->buildScene({kFloor}, nullptr, nullptr);
    m_view->addEdoNode(kUpper);
    m_view->addEdoNode(kUpper);
    EXPECT_EQ(sorted(index().nodesOfType(kSlabType), *m_view), (Ids{kParent, kPart, kOtherChild}));
    EXPECT_TRUE(index().nodesOfType(kWallType).contains(kUpper));
    EXPECT_EQ(sorted(index().slicesOf(kCut), *m_view), (Ids{m_pieces[0], m_pieces[1]}));
    expectIndexMatchesMaps();

    m_view->clearScene();
    for (const quint64 cleared : Ids{kWall, kUpper, kCut, m_pieces[0]})
        EXPECT_EQ(m_view->nodeById(cleared), nullptr) << cleared;
    EXPECT_EQ(index().size(), 0u);
    EXPECT_TRUE(index().nodesOfType(kWallType).empty());
    EXPECT_TRUE(index().slicesOf(kCut).empty());
}

// After each change of the filter, the visibility run over the nodes of the changed types alone
// leaves every mesh as a run over all nodes does.
TEST_F(NodeIndexTest, VisibilityOfChangedTypesMatchesARunOverAll)
{
    buildLowerFloor();
    DLXBasicVisibleFilter *filter = m_view->visibleFilter();
    filter->addFloorElementTypes({{kFloor, {kWallType, kSlabType, kLineType}}});
    m_view->applyVisibility();
    struct Step
    {
        const char *name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"walls out, pieces too", [&] { filter->removeFloorElementTypes(kFloor, {kWallType}); }},
        {"walls back", [&] { filter->addFloorElementTypes({{kFloor, {kWallType}}}); }},
        // Parts go with their parent, whatever their own types.
        {"slabs out", [&] { filter->removeFloorElementTypes(kFloor, {kSlabType}); }},
        {"a type of no node out", [&] { filter->removeFloorElementTypes(kFloor, {kPartType}); }},
        {"an element added, then walls out",
         [&] {
             m_project->project()->modelDataManager()->loadFloors({kFloor, kUpperFloor});
             m_view->addEdoNode(kUpper);
             filter->removeFloorElementTypes(kFloor, {kWallType});
         }},
        {"pieces instead of the cut body, walls back",
         [&] {
             filter->setElementSetMode(1);
             filter->addFloorElementTypes({{kFloor, {kWallType, kSlabType}}});
         }},
        {"lines out", [&] { filter->removeFloorElementTypes(kFloor, {kLineType}); }},
        {"a node shown apart from the filter, lines back",
         [&] {
             meshOf(kUpper)->SetVisible(true);
             m_view->invalidateVisibility();
             filter->addFloorElementTypes({{kFloor, {kLineType}}});
         }},
    };
    for (const Step &step : steps) {
        step.change();
        m_view->applyVisibility();
        const auto scoped = looks();
        m_view->invalidateVisibility();
        m_view->applyVisibility();
        EXPECT_EQ(scoped, looks()) << step.name;
    }
    // The steps did hide and show.
    EXPECT_FALSE(meshOf(kUpper)->IsVisible());
    EXPECT_FALSE(meshOf(kCut)->IsVisible());
    EXPECT_TRUE(meshOf(m_pieces[0])->IsVisible());
}

// Restyling the listed EDOs through the index reaches what a walk over the scene reaches: their
// bodies, their parts and the pieces cut from them.
TEST_F(NodeIndexTest, EdoVisitsRestyleWhatAWalkRestyles)
{
    buildLowerFloor();
    const std::vector<quint64> ids{kCut, kParent, kLines, kTypeless, 999};
    const auto restyle = [&](bool walk) {
        // Every mesh in one look first, so that a restyled one shows.
        const vmk::CRefPtr<vmk::CStateSet> marker(new vmk::CStateSet);
        for (const auto &[mesh, visible, state] : looks())
            const_cast<vmk::CSceneNode *>(mesh)->SetNodeStateSet(marker.get());
        DLXEDOSolidStateVisitor visitor(ids, m_view->modelDataManager());
        if (walk)
            m_view->scene()->GetRootOcttreeNode()->Accept(visitor);
        else
            m_view->visitEdoNodes(ids, visitor);
        std::vector<bool> restyled;
        for (const auto &[mesh, visible, state] : looks())
            restyled.push_back(state != marker.get());
        return restyled;
    };
    const std::vector<bool> scoped = restyle(false);
    EXPECT_EQ(scoped, restyle(true));
    EXPECT_NE(std::count(scoped.begin(), scoped.end(), true), 0);
    EXPECT_NE(std::count(scoped.begin(), scoped.end(), false), 0);
}

} // namespace
} // namespace viewertest
