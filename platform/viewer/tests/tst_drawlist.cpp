#include "CDrawList.h"
#include "ViewerFixtures.h"

#include <CBatchRenderable.h>
#include <CGroupNode.h>
#include <CRefVisualNode.h>
#include <CRubberRect.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

namespace {

class DrawListTest : public ::testing::Test
{
protected:
    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
    vmk::CDrawList m_list;
};

TEST_F(DrawListTest, SharedGeometryWithEqualStatesBecomesOneInstancedBatch)
{
    vmk::CRefPtr<vmk::CVertexBufferData> vertices(new vmk::CVertexBufferData);
    vertices->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        // Separate renderables and separate but equal state sets over the same vertices.
        vmk::CRefPtr<vmk::CBatchRenderable> r(
            new vmk::CBatchRenderable(vertices.get(), nullptr, vmk::ePrimitiveTriangles));
        vmk::CRefPtr<vmk::CVisualNode> node = fixtures::flatNode(r.get(), vmk::CColor(1, 2, 3), 1);
        node->SetTransform(vmk::CMatrix4f::Translation({float(i) * 5, 0, 0}));
        m_scene->GetRootOcttreeNode()->AddChild(node.get());
    }
    m_list.Build(*m_scene);
    ASSERT_EQ(m_list.Batches().size(), 1u);
    ASSERT_EQ(m_list.Batches()[0]->instances.size(), 3u);
    EXPECT_EQ(m_list.Batches()[0]->instances[2].world.GetTranslation(), vmk::CVec3f(10, 0, 0));
    EXPECT_EQ(m_list.Batches()[0]->instances[2].box, vmk::CBox3f({10, 0, 0}, {11, 1, 0}));
}

TEST_F(DrawListTest, DifferentStatesHiddenNodesAndTemporaryNodesAreKeptApart)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh = fixtures::cube(1);
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->SetTransform(vmk::CMatrix4f::Translation({0, 0, 7}));
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    group->AddChild(fixtures::flatNode(mesh.get(), vmk::CColor(255, 0, 0), 1).get());
    group->AddChild(fixtures::flatNode(mesh.get(), vmk::CColor(0, 255, 0), 2).get());
    vmk::CRefPtr<vmk::CVisualNode> hidden = fixtures::flatNode(mesh.get(), vmk::CColor(), 3);
    hidden->SetVisible(false);
    group->AddChild(hidden.get());
    vmk::CRefPtr<vmk::CVisualNode> temp = fixtures::flatNode(mesh.get(), vmk::CColor(255, 0, 0), 4);
    temp->SetTempNodeType(1);
    m_scene->GetRootNode()->AddChild(temp.get());

    m_list.Build(*m_scene);
    ASSERT_EQ(m_list.Batches().size(), 3u);
    EXPECT_EQ(m_list.InstanceCount(), 3u);
    EXPECT_EQ(m_list.Batches()[0]->instances[0].world.GetTranslation(), vmk::CVec3f(0, 0, 7));
    // Temporary nodes come after the model whatever their place in the tree.
    EXPECT_EQ(m_list.Batches()[2]->temp, 1);
}

TEST_F(DrawListTest, NearestStateSetWins)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->GetOrCreateNodeStateSet()->SetMaterial(vmk::CColor(0, 255, 0));
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    vmk::CRefPtr<vmk::CPrimitiveRenderable> plain = fixtures::cube(1);
    vmk::CRefPtr<vmk::CVisualNode> inheriting(new vmk::CVisualNode);
    inheriting->AddRenderable(plain.get());
    group->AddChild(inheriting.get());
    vmk::CRefPtr<vmk::CPrimitiveRenderable> own = fixtures::cube(2);
    own->GetOrCreateStateSet()->SetMaterial(vmk::CColor(255, 0, 0));
    group->AddChild(fixtures::flatNode(own.get(), vmk::CColor(0, 0, 255), 2).get());
    vmk::CRefPtr<vmk::CVisualNode> outside(new vmk::CVisualNode);
    outside->AddRenderable(fixtures::cube(3).get());
    m_scene->GetRootNode()->AddChild(outside.get());

    m_list.Build(*m_scene);
    ASSERT_EQ(m_list.Batches().size(), 3u);
    std::vector<vmk::CColor> colors;
    for (const vmk::CDrawList::Batch *batch : m_list.Batches())
        colors.push_back(batch->state->GetMaterial() ? batch->state->GetMaterial()->Diffuse()
                                                     : vmk::CColor(1, 1, 1));
    EXPECT_EQ(colors, (std::vector<vmk::CColor>{vmk::CColor(0, 255, 0), vmk::CColor(255, 0, 0),
                                                vmk::CColor(1, 1, 1)}));
    EXPECT_EQ(m_list.Batches()[2]->state.get(), m_scene->GetStateSet());
}

TEST_F(DrawListTest, DrawOrderPutsMarksAndBlendedBatchesLast)
{
    struct NodeCase
    {
        int priority;
        bool blended;
        std::uint64_t id;
    };
    const NodeCase cases[] = {{-1, false, 1}, {0, true, 2}, {5, false, 3}, {0, false, 4}};
    for (const NodeCase &c : cases) {
        vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh = fixtures::cube(float(c.id));
        vmk::CRefPtr<vmk::CVisualNode> node = fixtures::flatNode(mesh.get(), vmk::CColor(), c.id);
        node->SetPriority(c.priority);
        if (c.blended)
            node->GetNodeStateSet()->SetSceneBlending(vmk::CStateSet::eBlendAlpha);
        m_scene->GetRootOcttreeNode()->AddChild(node.get());
    }
    m_list.Build(*m_scene);
    std::vector<int> priorities;
    for (const vmk::CDrawList::Batch *batch : m_list.Batches())
        priorities.push_back(batch->priority);
    EXPECT_EQ(priorities, (std::vector<int>{0, 0, 5, -1}));
    EXPECT_EQ(m_list.Batches()[1]->state->SceneBlending(), vmk::CStateSet::eBlendAlpha);
}

TEST_F(DrawListTest, ReferenceNodeDrawsTheSourceGeometryWithItsOwnState)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh = fixtures::cube(1);
    mesh->GetOrCreateStateSet()->SetMaterial(vmk::CColor(255, 0, 0));
    vmk::CRefPtr<vmk::CVisualNode> source = fixtures::flatNode(mesh.get(), vmk::CColor(), 1);
    vmk::CRefPtr<vmk::CRefVisualNode> xray(new vmk::CRefVisualNode(source.get()));
    xray->GetOrCreateNodeStateSet()->SetLineStipple(1, 0x03FF);
    m_scene->GetRootOcttreeNode()->AddChild(source.get());
    m_scene->GetRootOcttreeNode()->AddChild(xray.get());
    m_list.Build(*m_scene);
    ASSERT_EQ(m_list.Batches().size(), 2u);
    EXPECT_EQ(m_list.Batches()[0]->state->GetMaterial()->Diffuse(), vmk::CColor(255, 0, 0));
    EXPECT_EQ(m_list.Batches()[1]->state->LineStipplePattern(), 0x03FF);
    EXPECT_EQ(m_list.Batches()[1]->renderable.get(), mesh.get());
}

TEST_F(DrawListTest, ScreenNodesAndRubberRectsAreListedForTheOverlayPass)
{
    vmk::CRefPtr<vmk::CRubberRect> rect(new vmk::CRubberRect);
    m_scene->GetRootNode()->AddChild(rect.get());
    m_list.Build(*m_scene);
    EXPECT_TRUE(m_list.RubberRects().empty()); // hidden until updated and shown
    rect->Update({1, 1}, {5, 5});
    rect->SetVisible(true);
    m_list.Build(*m_scene);
    EXPECT_EQ(m_list.RubberRects().size(), 1u);
    EXPECT_TRUE(m_list.Batches().empty());
}

// What a list draws, whatever its order: (state values, geometry, place) of every instance.
std::multiset<std::tuple<std::uint64_t, const void *, float, float>>
drawn(const vmk::CDrawList &list)
{
    std::multiset<std::tuple<std::uint64_t, const void *, float, float>> items;
    for (const vmk::CDrawList::Batch *batch : list.Batches()) {
        for (const vmk::CDrawList::Instance &instance : batch->instances)
            items.emplace(batch->state->Key(), batch->renderable->GeometryKey(),
                          instance.world.GetTranslation().x, instance.world.GetTranslation().z);
    }
    return items;
}

TEST_F(DrawListTest, UpdatesAfterLookChangesDrawWhatARebuildDraws)
{
    // Two groups of nodes sharing bodies and looks, so that batches hold many instances and
    // taking one out moves another into its place.
    vmk::CRefPtr<vmk::CPrimitiveRenderable> bodies[] = {fixtures::cube(1), fixtures::cube(2)};
    vmk::CRefPtr<vmk::CStateSet> looks[3];
    for (int i = 0; i < 3; ++i) {
        looks[i] = vmk::CStateSet::CreateStateSet();
        looks[i]->SetMaterial(vmk::CColor(80 * i, 0, 0));
    }
    std::vector<vmk::CSceneNode *> nodes;
    vmk::CRefPtr<vmk::CGroupNode> groups[2];
    for (int g = 0; g < 2; ++g) {
        groups[g] = new vmk::CGroupNode;
        groups[g]->SetTransform(vmk::CMatrix4f::Translation({0, 0, float(g)}));
        m_scene->GetRootOcttreeNode()->AddChild(groups[g].get());
        for (int i = 0; i < 12; ++i) {
            vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
            node->AddRenderable(bodies[i % 2].get());
            if (i % 3)
                node->SetNodeStateSet(looks[i % 3].get());
            node->SetTransform(vmk::CMatrix4f::Translation({float(i), 0, 0}));
            groups[g]->AddChild(node.get());
            nodes.push_back(node.get());
        }
    }
    nodes.push_back(groups[0].get());
    nodes.push_back(groups[1].get());
    m_list.Build(*m_scene);
    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        vmk::CSceneNode *node = nodes[random() % nodes.size()];
        switch (random() % 3) {
        case 0:
            node->SetVisible(!node->IsVisible());
            break;
        case 1:
            node->SetNodeStateSet(looks[random() % 3].get());
            break;
        default:
            node->SetNodeStateSet(nullptr);
        }
        ASSERT_FALSE(m_list.Update(*m_scene)) << "step " << step << " rebuilt";
        vmk::CDrawList rebuilt;
        rebuilt.Build(*m_scene);
        ASSERT_EQ(drawn(m_list), drawn(rebuilt)) << "step " << step;
    }
    // A change of the tree rebuilds.
    groups[0]->SetTransform(vmk::CMatrix4f());
    EXPECT_TRUE(m_list.Update(*m_scene));
}

// A floor's worth of elements restyled or hidden at once (a type recoloured, everything made
// see-through) is still updated node by node, and draws what a rebuild draws.
TEST_F(DrawListTest, ThousandsOfLookChangesAtOnceUpdateWithoutARebuild)
{
    const vmk::CRefPtr<vmk::CPrimitiveRenderable> body = fixtures::cube(1);
    vmk::CRefPtr<vmk::CStateSet> looks[2];
    for (int i = 0; i < 2; ++i) {
        looks[i] = vmk::CStateSet::CreateStateSet();
        looks[i]->SetMaterial(vmk::CColor(0, 100 * i, 0));
    }
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> nodes;
    for (int i = 0; i < 18000; ++i) {
        nodes.emplace_back(new vmk::CVisualNode);
        nodes.back()->AddRenderable(body.get());
        nodes.back()->SetNodeStateSet(looks[0].get());
        nodes.back()->SetTransform(vmk::CMatrix4f::Translation({float(i % 100), float(i / 100), 0}));
        m_scene->GetRootOcttreeNode()->AddChild(nodes.back().get());
    }
    m_list.Build(*m_scene);
    // 5,143 nodes changed: more than a few thousand, yet less than a third of the list.
    for (int i = 0; i < 18000; i += 6)
        nodes[std::size_t(i)]->SetNodeStateSet(looks[1].get());
    for (int i = 0; i < 18000; i += 7)
        nodes[std::size_t(i)]->SetVisible(false);
    ASSERT_FALSE(m_list.Update(*m_scene));
    vmk::CDrawList rebuilt;
    rebuilt.Build(*m_scene);
    EXPECT_EQ(drawn(m_list), drawn(rebuilt));
    EXPECT_EQ(m_list.InstanceCount(), 15428u);
}

// Meshes under element groups under floor groups (as a model is built) restyled in one update:
// each mesh draws with what its own parent and floor give it, not what a cousin's parent gave.
TEST_F(DrawListTest, CousinsRestyledTogetherTakeTheirOwnParentsLook)
{
    const vmk::CRefPtr<vmk::CPrimitiveRenderable> body = fixtures::cube(1);
    vmk::CRefPtr<vmk::CStateSet> looks[4];
    for (int i = 0; i < 4; ++i) {
        looks[i] = vmk::CStateSet::CreateStateSet();
        looks[i]->SetMaterial(vmk::CColor(0, 0, 60 * i));
    }
    std::vector<vmk::CVisualNode *> meshes;
    std::vector<vmk::CRefPtr<vmk::CGroupNode>> floors, elements;
    for (int f = 0; f < 2; ++f) {
        floors.emplace_back(new vmk::CGroupNode);
        // The second floor has a look of its own, for its elements that have none.
        if (f == 1)
            floors.back()->SetNodeStateSet(looks[3].get());
        m_scene->GetRootOcttreeNode()->AddChild(floors.back().get());
        for (int e = 0; e < 6; ++e) {
            elements.emplace_back(new vmk::CGroupNode);
            elements.back()->SetTransform(vmk::CMatrix4f::Translation({float(e), float(f), 0}));
            if (e % 3 == 1)
                elements.back()->SetNodeStateSet(looks[1 + f].get());
            elements.back()->SetVisible(e % 3 != 2);
            floors.back()->AddChild(elements.back().get());
            for (int m = 0; m < 2; ++m) {
                vmk::CRefPtr<vmk::CVisualNode> mesh(new vmk::CVisualNode);
                mesh->AddRenderable(body.get());
                mesh->SetTransform(vmk::CMatrix4f::Translation({0, 0, float(m)}));
                elements.back()->AddChild(mesh.get());
                meshes.push_back(mesh.get());
            }
        }
    }
    m_list.Build(*m_scene);
    // Every mesh at once: those with a look drop it, the others take the first one.
    for (vmk::CVisualNode *mesh : meshes)
        mesh->SetNodeStateSet(mesh->GetNodeStateSet() ? nullptr : looks[0].get());
    ASSERT_FALSE(m_list.Update(*m_scene));
    vmk::CDrawList rebuilt;
    rebuilt.Build(*m_scene);
    EXPECT_EQ(drawn(m_list), drawn(rebuilt));
    for (vmk::CVisualNode *mesh : meshes)
        mesh->SetNodeStateSet(nullptr);
    ASSERT_FALSE(m_list.Update(*m_scene));
    rebuilt.Build(*m_scene);
    EXPECT_EQ(drawn(m_list), drawn(rebuilt));
    // Two of every floor's three elements show, with two meshes each.
    EXPECT_EQ(m_list.InstanceCount(), 16u);
}

// Whole batches of one body trade looks in one update: a batch may take the key another batch
// leaves in the same update, or one that another batch still holds. The list then draws what a
// rebuild draws, and later changes find each batch under its new look alone.
TEST_F(DrawListTest, BatchesTradingLooksWholeAreFoundUnderTheirNewLooks)
{
    const vmk::CRefPtr<vmk::CPrimitiveRenderable> body = fixtures::cube(1);
    vmk::CRefPtr<vmk::CStateSet> looks[3];
    for (int i = 0; i < 3; ++i) {
        looks[i] = vmk::CStateSet::CreateStateSet();
        looks[i]->SetMaterial(vmk::CColor(90 * i, 40, 0));
    }
    struct Case
    {
        const char *name;
        int to[2]; // the new looks of the nodes drawn with looks 0 and 1
    };
    const Case cases[] = {
        {"swap", {1, 0}},
        {"onto a key another batch still holds", {1, 2}},
        {"onto the key the other batch leaves", {2, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vmk::CRefPtr<vmk::CScene> scene(new vmk::CScene);
        std::vector<vmk::CRefPtr<vmk::CVisualNode>> nodes;
        for (int i = 0; i < 8; ++i) {
            nodes.emplace_back(new vmk::CVisualNode);
            nodes.back()->AddRenderable(body.get());
            nodes.back()->SetNodeStateSet(looks[i % 2].get());
            nodes.back()->SetTransform(vmk::CMatrix4f::Translation({float(i), 0, 0}));
            scene->GetRootOcttreeNode()->AddChild(nodes.back().get());
        }
        vmk::CDrawList list;
        list.Build(*scene);
        for (int i = 0; i < 8; ++i)
            nodes[std::size_t(i)]->SetNodeStateSet(looks[c.to[i % 2]].get());
        ASSERT_FALSE(list.Update(*scene));
        vmk::CDrawList rebuilt;
        rebuilt.Build(*scene);
        EXPECT_EQ(drawn(list), drawn(rebuilt));
        // Every look now drawn goes to its one batch: no batch is left under a look it dropped.
        for (const vmk::CRefPtr<vmk::CStateSet> &look : looks) {
            nodes[0]->SetNodeStateSet(look.get());
            ASSERT_FALSE(list.Update(*scene));
            rebuilt.Build(*scene);
            EXPECT_EQ(drawn(list), drawn(rebuilt));
            std::set<std::uint64_t> keys;
            for (const vmk::CDrawList::Batch *batch : list.Batches()) {
                if (!batch->instances.empty()) {
                    EXPECT_TRUE(keys.insert(batch->state->Key()).second);
                }
            }
        }
    }
}

// An update that has listed restyles when a changed group turns out to hold an overlay
// rebuilds instead; what it had listed must not reach the updates after it.
TEST_F(DrawListTest, AnUpdateCutShortByARebuildLeavesNothingToTheNext)
{
    const vmk::CRefPtr<vmk::CPrimitiveRenderable> body = fixtures::cube(1);
    vmk::CRefPtr<vmk::CStateSet> looks[3];
    for (int i = 0; i < 3; ++i) {
        looks[i] = vmk::CStateSet::CreateStateSet();
        looks[i]->SetMaterial(vmk::CColor(0, 120 * i, 90));
    }
    // Two batches of three: nodes 0-2 in look 0, nodes 3-5 in look 1.
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> nodes;
    for (int i = 0; i < 6; ++i) {
        nodes.emplace_back(new vmk::CVisualNode);
        nodes.back()->AddRenderable(body.get());
        nodes.back()->SetNodeStateSet(looks[i / 3].get());
        nodes.back()->SetTransform(vmk::CMatrix4f::Translation({float(i), 0, 0}));
        m_scene->GetRootOcttreeNode()->AddChild(nodes.back().get());
    }
    vmk::CRefPtr<vmk::CGroupNode> marks(new vmk::CGroupNode);
    marks->AddChild(vmk::CRefPtr<vmk::CRubberRect>(new vmk::CRubberRect).get());
    m_scene->GetRootNode()->AddChild(marks.get());
    m_list.Build(*m_scene);
    // The first batch restyled whole, then the group with the overlay changed: a rebuild.
    for (int i = 0; i < 3; ++i)
        nodes[std::size_t(i)]->SetNodeStateSet(looks[2].get());
    marks->SetVisible(false);
    ASSERT_TRUE(m_list.Update(*m_scene));
    // Then one node of the other batch: nothing else changes batch.
    nodes[3]->SetNodeStateSet(looks[0].get());
    ASSERT_FALSE(m_list.Update(*m_scene));
    vmk::CDrawList rebuilt;
    rebuilt.Build(*m_scene);
    EXPECT_EQ(drawn(m_list), drawn(rebuilt));
}

TEST_F(DrawListTest, AGroupAndANodeInsideItChangedTogetherAreListedOnce)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    m_scene->GetRootOcttreeNode()->AddChild(group.get());
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(fixtures::cube(1).get());
    group->AddChild(node.get());
    m_list.Build(*m_scene);
    vmk::CRefPtr<vmk::CStateSet> red = vmk::CStateSet::CreateStateSet();
    red->SetMaterial(vmk::CColor(200, 0, 0));
    group->SetVisible(false);
    node->SetNodeStateSet(red.get());
    group->SetVisible(true);
    ASSERT_FALSE(m_list.Update(*m_scene));
    vmk::CDrawList rebuilt;
    rebuilt.Build(*m_scene);
    EXPECT_EQ(drawn(m_list), drawn(rebuilt));
    EXPECT_EQ(m_list.InstanceCount(), 1u);
}

} // namespace

namespace {

// Restyling every instance of a batch at once lists the batch under the new state; when that
// state blends, the batch must move behind every opaque one, and back when it is opaque again.
TEST_F(DrawListTest, ABatchRestyledWholeKeepsBlendedBatchesLast)
{
    const vmk::CRefPtr<vmk::CPrimitiveRenderable> shared = fixtures::cube(1), other = fixtures::cube(2);
    vmk::CRefPtr<vmk::CStateSet> opaque = vmk::CStateSet::CreateStateSet();
    opaque->SetMaterial(vmk::CColor(0, 0, 200));
    vmk::CRefPtr<vmk::CStateSet> glass = vmk::CStateSet::CreateStateSet();
    glass->SetMaterial(vmk::CColor(0, 0, 200, 90));
    glass->SetSceneBlending(vmk::CStateSet::eBlendAlpha);
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> copies;
    for (int i = 0; i < 6; ++i) {
        copies.emplace_back(new vmk::CVisualNode);
        copies.back()->AddRenderable((i < 4 ? shared : other).get());
        copies.back()->SetNodeStateSet(opaque.get());
        copies.back()->SetTransform(vmk::CMatrix4f::Translation({float(i), 0, 0}));
        m_scene->GetRootOcttreeNode()->AddChild(copies.back().get());
    }
    m_list.Build(*m_scene);
    auto blendedLast = [this] {
        bool blendedSeen = false;
        for (const vmk::CDrawList::Batch *batch : m_list.Batches()) {
            if (batch->instances.empty())
                continue;
            if (blendedSeen && !batch->state->IsBlended())
                return false;
            blendedSeen = blendedSeen || batch->state->IsBlended();
        }
        return true;
    };
    for (vmk::CStateSet *state : {glass.get(), opaque.get(), glass.get()}) {
        for (int i = 0; i < 4; ++i)
            copies[std::size_t(i)]->SetNodeStateSet(state);
        ASSERT_FALSE(m_list.Update(*m_scene));
        vmk::CDrawList rebuilt;
        rebuilt.Build(*m_scene);
        EXPECT_EQ(drawn(m_list), drawn(rebuilt));
        EXPECT_TRUE(blendedLast()) << (state == glass.get() ? "see-through" : "opaque again");
    }
}

} // namespace
