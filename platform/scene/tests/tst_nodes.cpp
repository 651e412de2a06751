#include "CBatchNode.h"
#include "CIndexBufferDataHelper.h"
#include "CPrimitiveRenderable.h"
#include "CScene.h"
#include "CVertexBufferDataHelper.h"
#include "CVisualNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

vmk::CRefPtr<vmk::CVisualNode> lineNode(const vmk::CVec3f &a, const vmk::CVec3f &b)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> line(new vmk::CPrimitiveRenderable);
    line->SetVertexArray({a, b});
    line->SetPrimitiveType(vmk::ePrimitiveLines);
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(line.get());
    return node;
}

// Line nodes of different lengths under the scene's root, held by it.
std::vector<vmk::CVisualNode *> addLineNodes(vmk::CScene &scene, int count)
{
    std::vector<vmk::CVisualNode *> nodes;
    for (int i = 0; i < count; ++i) {
        vmk::CRefPtr<vmk::CVisualNode> node = lineNode({0, 0, 0}, {1, 1, float(i + 1)});
        scene.GetRootOcttreeNode()->AddChild(node.get());
        nodes.push_back(node.get());
    }
    return nodes;
}

class SceneNodeTest : public ::testing::Test
{
protected:
    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
};

TEST_F(SceneNodeTest, EmptySceneHasInvertedBoxAndSafeBoxIsUsable)
{
    const vmk::CBox3f box = m_scene->GetBoundingBox();
    EXPECT_LT(box.max.x, box.min.x);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(m_scene->GetSafeBoundingBox().IsEmpty());
}

TEST_F(SceneNodeTest, TagCarriesSixtyFourBitIdAndIdsAreUnique)
{
    vmk::CRefPtr<vmk::CVisualNode> a(new vmk::CVisualNode), b(new vmk::CVisualNode);
    a->Tag().SetObjID(0x123456789ABCDEF0ull);
    EXPECT_EQ(a->Tag().GetObjID(), 0x123456789ABCDEF0ull);
    EXPECT_EQ(b->Tag().GetObjID(), 0u);
    EXPECT_NE(a->GetID(), b->GetID());
}

TEST_F(SceneNodeTest, SceneHoldsAReferenceUntilNodeIsRemoved)
{
    auto *node = new vmk::CVisualNode;
    node->Ref();
    m_scene->GetRootOcttreeNode()->AddChild(node);
    EXPECT_EQ(node->RefCount(), 2);
    EXPECT_EQ(node->GetScene(), m_scene.get());
    EXPECT_TRUE(m_scene->DetachObject(node));
    EXPECT_EQ(node->RefCount(), 1);
    EXPECT_EQ(node->GetScene(), nullptr);
    node->Unref();
}

TEST_F(SceneNodeTest, BoundsFollowTransformsAndChildChanges)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    vmk::CRefPtr<vmk::CVisualNode> line = lineNode({0, 0, 0}, {1, 2, 3});
    group->AddChild(line.get());
    EXPECT_EQ(m_scene->GetBoundingBox(), vmk::CBox3f({0, 0, 0}, {1, 2, 3}));

    group->SetTransform(vmk::CMatrix4f::Translation({10, 0, 0}));
    EXPECT_EQ(m_scene->GetBoundingBox(), vmk::CBox3f({10, 0, 0}, {11, 2, 3}));

    // A cached box above must not survive a change far below it.
    line->SetTransform(vmk::CMatrix4f::Scaling({2, 2, 2}));
    EXPECT_EQ(m_scene->GetBoundingBox(), vmk::CBox3f({10, 0, 0}, {12, 4, 6}));
}

TEST_F(SceneNodeTest, HiddenChildrenCountOnlyWhenAsked)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    vmk::CRefPtr<vmk::CVisualNode> shown = lineNode({0, 0, 0}, {1, 1, 1});
    vmk::CRefPtr<vmk::CVisualNode> hidden = lineNode({5, 5, 5}, {6, 6, 6});
    group->AddChild(shown.get());
    group->AddChild(hidden.get());
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    EXPECT_EQ(group->GetBoundingBox().max, vmk::CVec3f(6, 6, 6));

    hidden->SetVisible(false);
    EXPECT_EQ(group->GetBoundingBox().max, vmk::CVec3f(1, 1, 1));
    EXPECT_EQ(group->GetBoundingBox(true).max, vmk::CVec3f(6, 6, 6));
    EXPECT_EQ(m_scene->GetBoundingBox(true).max, vmk::CVec3f(6, 6, 6));

    group->SetVisible(false);
    EXPECT_TRUE(m_scene->GetBoundingBox().IsEmpty());
}

TEST(SceneLifetimeTest, NodesOutlivingTheirSceneOrGroupLoseTheirParent)
{
    vmk::CRefPtr<vmk::CVisualNode> kept = lineNode({0, 0, 0}, {1, 1, 1});
    {
        vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
        vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
        group->AddChild(kept.get());
        scene->GetRootOcttreeNode()->AddChild(group.get());
        EXPECT_EQ(kept->GetScene(), scene.get());
    }
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetScene(), nullptr);
    kept->SetVisible(false); // reports to no scene
    EXPECT_EQ(kept->GetBoundingBox().max, vmk::CVec3f(1, 1, 1));
}

// Nodes keep the scene of their topmost ancestor as subtrees join, move and leave: look changes
// of a node deep in a moved subtree reach the scene it is in now, and no other.
TEST(SceneMembershipTest, EveryNodeOfASubtreeFollowsItsTopBetweenScenes)
{
    vmk::CRefPtr<vmk::CScene> a(new vmk::CScene), b(new vmk::CScene);
    vmk::CRefPtr<vmk::CGroupNode> outer(new vmk::CGroupNode), inner(new vmk::CGroupNode);
    vmk::CRefPtr<vmk::CVisualNode> leaf = lineNode({0, 0, 0}, {1, 1, 1});
    inner->AddChild(leaf.get());
    outer->AddChild(inner.get());
    const auto expectIn = [&](vmk::CScene *scene, std::initializer_list<vmk::CSceneNode *> nodes,
                              const char *when) {
        for (vmk::CSceneNode *node : nodes)
            EXPECT_EQ(node->GetScene(), scene) << when;
        // A look change deep in the subtree reaches that scene alone.
        const std::uint64_t revisionA = a ? a->Revision() : 0, revisionB = b->Revision();
        leaf->SetVisible(!leaf->IsVisible());
        EXPECT_EQ(a && a->Revision() != revisionA, a && scene == a.get()) << when;
        EXPECT_EQ(b->Revision() != revisionB, scene == b.get()) << when;
    };
    expectIn(nullptr, {outer.get(), inner.get(), leaf.get()}, "apart");
    a->GetRootOcttreeNode()->AddChild(outer.get());
    expectIn(a.get(), {outer.get(), inner.get(), leaf.get()}, "added to a");
    b->GetRootNode()->AddChild(outer.get());
    expectIn(b.get(), {outer.get(), inner.get(), leaf.get()}, "moved to b");
    outer->RemoveChild(inner.get());
    expectIn(nullptr, {inner.get(), leaf.get()}, "taken out of its group");
    EXPECT_EQ(outer->GetScene(), b.get());
    a->GetRootOcttreeNode()->AddChild(inner.get());
    a->Clear();
    expectIn(nullptr, {inner.get(), leaf.get()}, "scene cleared");
    // A scene's whole tree put under another scene's reports there, and back home once out.
    a->GetRootOcttreeNode()->AddChild(inner.get());
    b->GetRootOcttreeNode()->AddChild(a->GetRootNode());
    expectIn(b.get(), {a->GetRootNode(), inner.get(), leaf.get()}, "a's tree inside b");
    b->DetachObject(a->GetRootNode());
    expectIn(a.get(), {a->GetRootNode(), inner.get(), leaf.get()}, "a's tree home again");
    // A scene gone while its tree lives on inside another: the tree still reports there.
    vmk::CRefPtr<vmk::CGroupNode> rootOfA = a->GetRootNode();
    b->GetRootOcttreeNode()->AddChild(rootOfA.get());
    a = nullptr;
    expectIn(b.get(), {rootOfA.get(), inner.get(), leaf.get()}, "a gone, its tree in b");
    b->DetachObject(rootOfA.get());
    expectIn(nullptr, {rootOfA.get(), inner.get(), leaf.get()}, "a gone, its tree alone");
}

// Listing a scene's look changes names each node once, in the order of its first change, each
// time it is asked and for every scene the node was in; repeated listings do not disturb it.
TEST(SceneMembershipTest, LookChangesNameEachNodeOnceInTheOrderOfTheirFirstChange)
{
    vmk::CRefPtr<vmk::CScene> a(new vmk::CScene), b(new vmk::CScene);
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(lineNode({0, 0, 0}, {1, 1, float(i + 1)}));
        a->GetRootOcttreeNode()->AddChild(nodes.back().get());
    }
    const std::uint64_t start = a->Revision();
    for (int i : {2, 0, 2, 3, 0, 2})
        nodes[std::size_t(i)]->SetVisible(!nodes[std::size_t(i)]->IsVisible());
    const std::vector<vmk::CSceneNode *> expected = {nodes[2].get(), nodes[0].get(),
                                                     nodes[3].get()};
    std::vector<vmk::CSceneNode *> changed;
    for (int asked = 0; asked < 2; ++asked) {
        ASSERT_TRUE(a->LookChangesSince(start, changed));
        EXPECT_EQ(changed, expected) << "asked " << asked;
    }
    // Node 2 moves to b (a tree change of both scenes) and changes there twice more.
    b->GetRootOcttreeNode()->AddChild(nodes[2].get());
    const std::uint64_t startB = b->Revision();
    nodes[2]->SetVisible(true);
    nodes[1]->SetVisible(false); // still in a
    nodes[2]->SetVisible(false);
    ASSERT_TRUE(b->LookChangesSince(startB, changed));
    EXPECT_EQ(changed, std::vector<vmk::CSceneNode *>{nodes[2].get()});
    EXPECT_FALSE(a->LookChangesSince(start, changed));
    ASSERT_TRUE(a->LookChangesSince(a->Revision() - 1, changed));
    EXPECT_EQ(changed, std::vector<vmk::CSceneNode *>{nodes[1].get()});
}

// Look changes pile up in the scene for caches that follow them. Past its bound the scene
// forgets the oldest: a cache that keeps up still follows every change, one left behind
// rebuilds, and the nodes of forgotten changes are held no longer.
TEST(SceneJournalTest, ACacheThatKeepsUpFollowsEveryChangePastTheJournalsBound)
{
    vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
    const std::vector<vmk::CVisualNode *> nodes = addLineNodes(*scene, 1000);
    vmk::CVisualNode *shown = nodes[7];
    const std::uint64_t leftBehind = scene->Revision();
    std::uint64_t keptUp = leftBehind;
    std::vector<vmk::CSceneNode *> changed;
    bool forgotten = false;
    // Each round: every node selected or not, and one node hidden or shown (a change that
    // holds its node), until the changes of the first rounds are forgotten.
    for (int round = 0; round < 6000 && !forgotten; ++round) {
        scene->SetSelected(nodes, round % 2 == 0);
        shown->SetVisible(round % 2 != 0);
        ASSERT_TRUE(scene->LookChangesSince(keptUp, changed)) << "round " << round;
        ASSERT_EQ(changed.size(), nodes.size()) << "round " << round;
        keptUp = scene->Revision();
        forgotten = !scene->LookChangesSince(leftBehind, changed);
    }
    ASSERT_TRUE(forgotten);
    // The parent holds the hidden and shown node, and so do the changes still listed: about
    // half of the rounds that filled the journal (a thousand nodes each) remain.
    EXPECT_GT(shown->RefCount(), 1 + 500);
    EXPECT_LT(shown->RefCount(), 1 + 1600);
    scene->SetDirty();
    EXPECT_EQ(shown->RefCount(), 1);
}

// Nodes changed one by one in a row share a journal record; a cache built at any revision
// within such a run, or between runs broken by selections, lists exactly the nodes changed
// after it: all of them for the drawn caches, those of show changes for the model's.
TEST(SceneJournalTest, ACacheBuiltAtAnyRevisionListsTheNodesChangedAfterIt)
{
    vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
    const std::vector<vmk::CVisualNode *> nodes = addLineNodes(*scene, 8);
    // Each change as its revision, the nodes it named and whether it was a selection.
    struct Change
    {
        std::uint64_t revision;
        std::vector<vmk::CSceneNode *> nodes;
        bool selection;
    };
    std::vector<Change> changes;
    const std::uint64_t start = scene->Revision();
    std::mt19937 random(11);
    for (int step = 0; step < 300; ++step) {
        vmk::CVisualNode *node = nodes[random() % nodes.size()];
        const unsigned kind = random() % 8;
        if (kind < 5) { // mostly show changes, so that runs grow long
            node->SetVisible(!node->IsVisible());
            changes.push_back({scene->Revision(), {node}, false});
        } else if (kind < 7) {
            node->SetSelected(!node->IsSelected());
            changes.push_back({scene->Revision(), {node}, true});
        } else {
            std::vector<vmk::CVisualNode *> some(nodes.begin() + step % 3, nodes.end());
            std::vector<vmk::CSceneNode *> named;
            for (vmk::CVisualNode *n : some) {
                if (!n->IsSelected())
                    named.push_back(n);
            }
            scene->SetSelected(some, true);
            if (!named.empty())
                changes.push_back({scene->Revision(), named, true});
        }
    }
    auto expected = [&changes](std::uint64_t revision, bool selections) {
        std::vector<vmk::CSceneNode *> listed;
        for (const Change &change : changes) {
            if (change.revision <= revision || (change.selection && !selections))
                continue;
            for (vmk::CSceneNode *node : change.nodes) {
                if (std::find(listed.begin(), listed.end(), node) == listed.end())
                    listed.push_back(node);
            }
        }
        return listed;
    };
    std::vector<vmk::CSceneNode *> listed;
    std::vector<const vmk::CScene::TreeChange *> tree;
    for (std::uint64_t revision = start; revision <= scene->Revision(); ++revision) {
        ASSERT_TRUE(scene->LookChangesSince(revision, listed)) << "revision " << revision;
        EXPECT_EQ(listed, expected(revision, true)) << "revision " << revision;
        ASSERT_TRUE(scene->ModelChangesSince(revision, listed, tree)) << "revision " << revision;
        EXPECT_EQ(listed, expected(revision, false)) << "revision " << revision;
    }
}

// Past the journal's bound a run of nodes changed one by one is cut where the forgotten changes
// end: a cache built in its kept part still follows, and the forgotten part's nodes are let go.
TEST(SceneJournalTest, ALongRunOfChangesIsCutAtTheJournalsBound)
{
    vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
    const std::vector<vmk::CVisualNode *> nodes = addLineNodes(*scene, 1000);
    const std::uint64_t leftBehind = scene->Revision();
    std::vector<vmk::CSceneNode *> changed;
    // Every node hidden or shown in turn, one change after another, until the first ones are
    // forgotten: a single run, millions of nodes long.
    // (Asked every 64 rounds only: each asking lists the whole journal.)
    for (int round = 0; round < 6000; ++round) {
        for (vmk::CVisualNode *node : nodes)
            node->SetVisible(round % 2 != 0);
        if (round % 64 == 63 && !scene->LookChangesSince(leftBehind, changed))
            break;
    }
    ASSERT_FALSE(scene->LookChangesSince(leftBehind, changed));
    // The last 1,500 changes: the last 500 nodes changed twice, the others once.
    ASSERT_TRUE(scene->LookChangesSince(scene->Revision() - 1500, changed));
    ASSERT_EQ(changed.size(), nodes.size());
    EXPECT_EQ(changed.front(), nodes[500]);
    EXPECT_EQ(changed.back(), nodes[499]);
    // Each node is held by its parent and by its changes still listed: about half of the
    // rounds that filled the journal remain.
    EXPECT_GT(nodes[0]->RefCount(), 1 + 500);
    EXPECT_LT(nodes[0]->RefCount(), 1 + 1600);
    scene->SetDirty();
    EXPECT_EQ(nodes[0]->RefCount(), 1);
}

TEST_F(SceneNodeTest, AddChildMovesNodeAndRefusesCycles)
{
    vmk::CRefPtr<vmk::CGroupNode> a(new vmk::CGroupNode), b(new vmk::CGroupNode);
    vmk::CRefPtr<vmk::CVisualNode> leaf(new vmk::CVisualNode);
    a->AddChild(b.get());
    a->AddChild(leaf.get());
    EXPECT_TRUE(b->AddChild(leaf.get()));
    EXPECT_EQ(a->NumChildren(), 1);
    EXPECT_EQ(leaf->GetParent(), b.get());

    EXPECT_FALSE(b->AddChild(a.get()));
    EXPECT_FALSE(a->AddChild(a.get()));
    EXPECT_FALSE(a->AddChild(nullptr));
    EXPECT_EQ(a->GetChild(5), nullptr);
}

TEST_F(SceneNodeTest, NodeChangesMarkSceneDirtyAndClearEmptiesIt)
{
    vmk::CRefPtr<vmk::CVisualNode> line = lineNode({0, 0, 0}, {1, 1, 1});
    m_scene->GetRootNode()->AddChild(line.get());
    m_scene->ClearDirty();
    const auto revision = m_scene->Revision();
    line->SetVisible(false);
    EXPECT_TRUE(m_scene->IsDirty());
    EXPECT_GT(m_scene->Revision(), revision);

    vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
    EXPECT_TRUE(m_scene->AddClipPlane(2, plane.get()));
    EXPECT_FALSE(m_scene->AddClipPlane(6, plane.get()));
    EXPECT_EQ(m_scene->GetClipPlane(2), plane.get());
    m_scene->Clear();
    EXPECT_EQ(m_scene->GetClipPlane(2), nullptr);
    EXPECT_EQ(m_scene->GetRootNode()->NumChildren(), 1);
    EXPECT_EQ(m_scene->GetRootOcttreeNode()->GetParent(), m_scene->GetRootNode());
}

TEST(RenderableTest, BatchRenderablesOverOneVertexBufferShareTheirGeometry)
{
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vertices->positions = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    vertices->normals = {{0, 0, 1}};
    vmk::CRefPtr<vmk::CBatchNode> a(new vmk::CBatchNode), b(new vmk::CBatchNode);
    vmk::CBatchRenderable *ra = a->CreateBatchRenderable(vertices.get(), nullptr, 5);
    vmk::CBatchRenderable *rb = b->CreateBatchRenderable(vertices.get(), nullptr, 5);
    EXPECT_EQ(ra->GeometryKey(), rb->GeometryKey());
    EXPECT_EQ(a->GetBoundingBox(), vmk::CBox3f({0, 0, 0}, {2, 3, 0}));
    vmk::VertexData data;
    ra->GetVertexData(data);
    EXPECT_EQ(data.vertexCount, 3u);
    EXPECT_EQ(data.normals, nullptr); // one normal for three vertices is not used
    EXPECT_EQ(data.indices, nullptr);
}

TEST(RenderableTest, BufferHelpersRefuseMismatchedArrays)
{
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    EXPECT_TRUE(vmk::CVertexBufferDataHelper::Fill(*vertices, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {},
                                                   {{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(
        vmk::CVertexBufferDataHelper::Fill(*vertices, {{0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}));
    EXPECT_EQ(vertices->positions.size(), 3u); // unchanged by the refused fill

    vmk::CRefPtr<vmk::CIndexBufferData> indices(new vmk::CIndexBufferData);
    EXPECT_TRUE(vmk::CIndexBufferDataHelper::Fill(*indices, {0, 1, 2}, 3));
    EXPECT_FALSE(vmk::CIndexBufferDataHelper::Fill(*indices, {0, 1, 3}, 3));
    EXPECT_EQ(indices->indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(RenderableTest, VertexDataReportsArraysAndIgnoresColourArrayOfWrongLength)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> r(new vmk::CPrimitiveRenderable);
    r->SetVertexArray({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    r->SetColorArray({vmk::CColor(255, 0, 0)});
    r->SetIndexArray({0, 1, 2});
    vmk::VertexData data;
    r->GetVertexData(data);
    EXPECT_EQ(data.primitiveType, vmk::ePrimitiveTriangles);
    EXPECT_EQ(data.vertexCount, 3u);
    EXPECT_EQ(data.indexCount, 3u);
    EXPECT_EQ(data.colors, nullptr);

    r->SetColorArray(std::vector<vmk::CColor>(3, vmk::CColor(255, 0, 0)));
    r->GetVertexData(data);
    ASSERT_NE(data.colors, nullptr);
    EXPECT_EQ(data.colors[2], vmk::CColor(255, 0, 0));
    EXPECT_EQ(r->GetBoundingBox(), vmk::CBox3f({0, 0, 0}, {1, 1, 0}));
}

} // namespace
