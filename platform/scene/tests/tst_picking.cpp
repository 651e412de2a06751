/*
 * Builds small scenes of tagged boxes, lines and screen drawings, picks in them by ray, by screen
 * rectangle and at a screen point, and checks which nodes come back. The fixtures create one
 * picker before the scene is filled and keep it for the whole test, so later edits to nodes,
 * transforms, clip planes and the tree also check that the picker notices them. The revision tests
 * ask the scene itself which changes a cache could follow from an earlier revision. Where no fixed
 * answer is written down, the result is compared with a plain loop over the nodes or boxes, or
 * with a picker made afresh.
 */
#include "CBoundingVolumeHierarchy.h"
#include "CScene.h"
#include "CScenePicker.h"
#include "CScreenProjection.h"
#include "CVectorGraphics2D.h"
#include "CViewport.h"
#include "CVisualNodeFilter.h"
#include "SceneFixtures.h"
#include "ScreenRectCrossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// Leaves out the nodes carrying one object ID. The tests hand it over by pointer for the length of
// a call, and a ray is expected to go on to what lies behind an excluded node.
class IdFilter : public vmk::CVisualNodeFilter
{
public:
    explicit IdFilter(std::uint64_t id)
        : m_id(id)
    {}
    bool excludes(const vmk::CSceneNode &node) const override
    {
        return node.Tag().GetObjID() == m_id;
    }

private:
    std::uint64_t m_id;
};

// Sorting lets a test compare which nodes were found without fixing their order. Duplicates are
// kept, so a node listed twice fails the comparison.
std::vector<std::uint64_t> sortedIds(const std::vector<vmk::CSceneNode *> &nodes)
{
    std::vector<std::uint64_t> ids;
    for (vmk::CSceneNode *n : nodes)
        ids.push_back(n->Tag().GetObjID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Three boxes one behind the other along +Y, seen from the south.
class PickingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vmk::CGroupNode *octree = m_scene->GetRootOcttreeNode();
        for (std::uint64_t id = 1; id <= 3; ++id) {
            // Box 1 spans y 10 to 12, box 2 y 20 to 22 and box 3 y 30 to 32. The expected hit
            // points and rectangles below rest on these numbers, and m_nodes[i] holds the box with
            // ID i + 1.
            const float y = float(id) * 10.0f;
            m_nodes.push_back(fixtures::boxNode({-1, y, -1}, {1, y + 2, 1}, id));
            octree->AddChild(m_nodes.back().get());
        }
        // A box drawn elsewhere through its group's transform.
        vmk::CRefPtr<vmk::CGroupNode> moved(new vmk::CGroupNode);
        // Box 7 is built around x = 0 but ends up at x 99 to 101, so the rays along x = 0 miss it.
        // Its group is the fourth child of the octree node, an index that a later test relies on.
        moved->SetTransform(vmk::CMatrix4f::Translation({100, 0, 0}));
        moved->AddChild(fixtures::boxNode({-1, 10, -1}, {1, 12, 1}, 7).get());
        octree->AddChild(moved.get());
    }

    // Shoots 1000 units along +Y, so a ray from y = -50 ends at y = 950, well behind box 3. The
    // empty braces leave the tolerances at their defaults.
    std::vector<vmk::RaySceneQueryResult> shoot(const vmk::CVec3 &from,
                                                const vmk::CVisualNodeFilter *filter = nullptr,
                                                bool nearestOnly = true)
    {
        return m_picker.PickRay(from, from + vmk::CVec3(0, 1000, 0), filter, {}, nearestOnly);
    }

    // A view from above and the screen rectangle between two model points in it.
    vmk::CRefPtr<vmk::CViewport> topView(const vmk::CVec3 &a, const vmk::CVec3 &b, double &x1,
                                         double &y1, double &x2, double &y2)
    {
        vmk::CRefPtr<vmk::CViewport> viewport(new vmk::CViewport(0, 0, 800, 600, 600));
        viewport->SetViewPoint(vmk::CViewport::eViewTop, vmk::CBox3(m_scene->GetBoundingBox()));
        double depth = 0;
        // The corners are stored as they project, not sorted: with screen y running downward, the
        // point with the smaller model y gets the larger screen y. Callers can therefore pass them
        // to PickRect in either order.
        viewport->WorldToScreen(a, x1, y1, depth);
        viewport->WorldToScreen(b, x2, y2, depth);
        return viewport;
    }

    // Must stay declared before m_picker, whose initialiser reads it: members are initialised in
    // the order of their declaration and destroyed in reverse, so the picker also goes before the
    // scene reference.
    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
    // Holds its own references, so a test can take a box out of the tree and still use it.
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> m_nodes;
    vmk::CScenePicker m_picker{m_scene.get()};
};

TEST_F(PickingTest, RayAnswersNearestTaggedNodeWithItsHitPoint)
{
    // The ray runs parallel to +Y and meets the front face of box 1 at y = 10, which is 10 - (-50)
    // = 60 from its start. The normal expected there points back towards the start of the ray.
    const auto hits = shoot({0.5, -50, 0.25});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 1u);
    EXPECT_LT(hits[0].point.DistanceTo({0.5, 10, 0.25}), 1e-6);
    EXPECT_NEAR(hits[0].distance, 60.0, 1e-6);
    EXPECT_LT(hits[0].normal.DistanceTo({0, -1, 0}), 1e-6);
}

TEST_F(PickingTest, AllHitsComeNearestFirst)
{
    // The ray enters and leaves each of the three boxes, yet one hit per node is expected.
    const auto hits = shoot({0, -50, 0}, nullptr, false);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 1u);
    EXPECT_EQ(hits[1].node->Tag().GetObjID(), 2u);
    EXPECT_EQ(hits[2].node->Tag().GetObjID(), 3u);
}

TEST_F(PickingTest, FilteredHiddenAndUnselectableNodesAreSeenThrough)
{
    IdFilter skipFirst(1);
    auto hits = shoot({0, -50, 0}, &skipFirst);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 2u);

    // No filter is passed this time: box 1 is out because it cannot be selected and box 2 because
    // it is hidden, which leaves box 3.
    m_nodes[1]->SetVisible(false);
    m_nodes[0]->SetSelectEnable(false);
    hits = shoot({0, -50, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 3u);
}

TEST_F(PickingTest, TransformsOfAncestorsApplyAndMissesAnswerNothing)
{
    auto hits = shoot({100, -50, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 7u);
    EXPECT_LT(hits[0].point.DistanceTo({100, 10, 0}), 1e-6);

    EXPECT_TRUE(shoot({50, -50, 0}).empty());
    // Start and end coincide, so the ray has no direction. The expected answer is an empty list.
    EXPECT_TRUE(m_picker.PickRay({0, 0, 0}, {0, 0, 0}, nullptr, {}, true).empty());
}

TEST_F(PickingTest, LinesAreHitWithinTheTolerance)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> line(new vmk::CPrimitiveRenderable);
    line->SetVertexArray({{-5, 5, 3}, {5, 5, 3}});
    line->SetPrimitiveType(vmk::ePrimitiveLines);
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(line.get());
    node->Tag().SetObjID(42);
    m_scene->GetRootNode()->AddChild(node.get());

    // The line lies at z = 3 and the ray passes at z = 3.05, a gap of 0.05: too far for a
    // tolerance of 0.01, near enough for 0.1. The boxes reach only z = 1, so they cannot answer
    // instead.
    EXPECT_TRUE(m_picker.PickRay({0, -50, 3.05}, {0, 50, 3.05}, nullptr, {0.01, 0}, true).empty());
    const auto hits = m_picker.PickRay({0, -50, 3.05}, {0, 50, 3.05}, nullptr, {0.1, 0}, true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 42u);
    EXPECT_EQ(hits[0].nodeId, 42u);
    EXPECT_NEAR(hits[0].point.y, 5.0, 1e-6);
}

TEST_F(PickingTest, LineHitsNameTheirEdgeAndTheVertexNearTheHit)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> strip(new vmk::CPrimitiveRenderable);
    strip->SetVertexArray({{-5, 5, 3}, {0, 5, 3}, {0, 5, 8}, {5, 5, 8}});
    strip->SetPrimitiveType(vmk::ePrimitiveLineStrip);
    // This node gets no object ID, and the ray is expected to hit it all the same.
    vmk::CRefPtr<vmk::CVisualNode> node(new vmk::CVisualNode);
    node->AddRenderable(strip.get());
    m_scene->GetRootNode()->AddChild(node.get());
    struct Case
    {
        vmk::CVec3 from;
        int edge;
        int vertex;
    };
    // Edge i joins vertices i and i + 1, and -1 stands for no vertex within the tolerance of 0.1.
    // The second ray passes near the corner at vertex 1, about 0.054 from edge 0 and 0.05 from
    // edge 1; both are in reach and the lower index is expected. The fourth passes 0.05 from
    // vertex 3, the end of the strip.
    const Case cases[] = {{{-2.5, -50, 3}, 0, -1},
                          {{0.05, -50, 3.02}, 0, 1},
                          {{0, -50, 6}, 1, -1},
                          {{4.95, -50, 8}, 2, 3}};
    for (const Case &c : cases) {
        const auto hits =
            m_picker.PickRay(c.from, c.from + vmk::CVec3(0, 100, 0), nullptr, {0.1, 0}, true);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].edgeIndex, c.edge) << c.from.x << " " << c.from.z;
        EXPECT_EQ(hits[0].vertexIndex, c.vertex) << c.from.x << " " << c.from.z;
        EXPECT_EQ(hits[0].renderableIndex, 0);
    }
}

// Reports itself hit on a plane at z = 5 above its drawn line, wherever the ray crosses it.
class PlaneHitNode : public vmk::CVisualNode
{
public:
    // Reports through the results list and leaves node and nodeId unset; the test below expects
    // both to be filled in by the time the picker answers.
    bool HitTestEX(const vmk::CRay &ray, std::vector<vmk::RaySceneQueryResult> &results, double,
                   double) override
    {
        const vmk::CVec3 d = ray.End() - ray.Start();
        // A ray parallel to the plane has no single crossing point, and the division below would
        // blow up.
        if (std::abs(d.z) < 1e-12)
            return false;
        // t is a fraction of the ray, turned into a length further down. From z = 50 to z = -50 it
        // is (5 - 50) / -100 = 0.45, and times the ray's length of 100 that gives a distance of
        // 45.
        const double t = (5.0 - ray.Start().z) / d.z;
        vmk::RaySceneQueryResult hit;
        hit.point = ray.Start() + d * t;
        hit.distance = t * ray.Length();
        hit.normal = {0, 0, 1};
        results.push_back(hit);
        // Returns false even though a hit was added, so the test passes only if the picker goes by
        // the results list and not by this value.
        return false;
    }
};

TEST_F(PickingTest, ThePickerAsksEachNodesOwnHitTest)
{
    vmk::CRefPtr<vmk::CPrimitiveRenderable> line(new vmk::CPrimitiveRenderable);
    // The line's box spans x -50 to 50, y -10 to 10 and z 0 to 10, so the ray at (3, -4) enters
    // it. The line itself passes about 4.5 units away, so a hit can come only from the node's own
    // test.
    line->SetVertexArray({{-50, -10, 0}, {50, 10, 10}});
    line->SetPrimitiveType(vmk::ePrimitiveLines);
    vmk::CRefPtr<PlaneHitNode> node(new PlaneHitNode);
    node->AddRenderable(line.get());
    node->Tag().SetObjID(77);
    m_scene->GetRootNode()->AddChild(node.get());
    const auto hits = m_picker.PickRay({3, -4, 50}, {3, -4, -50}, nullptr, {}, true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node, node.get());
    EXPECT_EQ(hits[0].nodeId, 77u);
    EXPECT_LT(hits[0].point.DistanceTo({3, -4, 5}), 1e-9);
    EXPECT_NEAR(hits[0].distance, 45.0, 1e-9);
}

TEST_F(PickingTest, ClipPlanesHideWhatTheyCutUnlessTheNodeIgnoresThem)
{
    // Keeps y >= 11: the front face of box 1 (y = 10) is cut away, its back face (y = 12) not.
    vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
    // The four numbers are a, b, c and d of a plane that keeps the points where ax + by + cz + d
    // is at least 0, here y - 11 >= 0.
    plane->SetClipPlane(0, 1, 0, -11);
    m_scene->AddClipPlane(2, plane.get());
    auto hits = shoot({0.5, -50, 0.25});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 1u);
    EXPECT_NEAR(hits[0].point.y, 12.0, 1e-6);

    m_nodes[0]->GetOrCreateNodeStateSet()->SetClipPlaneEnabled(false);
    // The state set was edited in place, so the test marks the scene as changed itself, as it does
    // after altering the plane below. Giving a node another state set through SetNodeStateSet is
    // expected to work without this call.
    m_scene->SetDirty();
    hits = shoot({0.5, -50, 0.25});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.y, 10.0, 1e-6);

    // A plane keeping nothing of the boxes leaves nothing to hit but the node ignoring it.
    plane->SetClipPlane(0, -1, 0, -100);
    m_scene->SetDirty();
    // The plane now keeps -y - 100 >= 0, that is y <= -100, while the boxes start at y = 10. All
    // hits are asked for, so boxes 2 and 3 would show up if they were not clipped.
    hits = shoot({0.5, -50, 0.25}, nullptr, false);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 1u);
}

TEST_F(PickingTest, SceneListsNodesWhoseLookAloneChangedUntilTheTreeChanges)
{
    const std::uint64_t start = m_scene->Revision();
    std::vector<vmk::CSceneNode *> changed;
    // Node 0 changes twice with a restyling of node 1 in between, so a list that merely dropped
    // neighbouring repeats would still name node 0 twice.
    m_nodes[0]->SetVisible(false);
    m_nodes[1]->SetNodeStateSet(vmk::CStateSet::CreateStateSet().get());
    m_nodes[0]->SetVisible(true);
    ASSERT_TRUE(m_scene->LookChangesSince(start, changed));
    // Both lists are sorted by address because only the set of nodes matters here, not the order
    // of the changes.
    std::sort(changed.begin(), changed.end());
    std::vector<vmk::CSceneNode *> expected = {m_nodes[0].get(), m_nodes[1].get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected); // each once
    const std::uint64_t later = m_scene->Revision();
    m_nodes[2]->SetVisible(false);
    ASSERT_TRUE(m_scene->LookChangesSince(later, changed));
    EXPECT_EQ(changed, std::vector<vmk::CSceneNode *>{m_nodes[2].get()});

    // Any other change (a move) leaves caches of those revisions to rebuild.
    m_nodes[2]->SetTransform(vmk::CMatrix4f::Translation({0, 0, 1}));
    EXPECT_FALSE(m_scene->LookChangesSince(later, changed));
    // Asking from the current revision succeeds with an empty list: a cache that is up to date has
    // nothing to follow, which differs from the refusal above that tells a cache to rebuild.
    EXPECT_TRUE(m_scene->LookChangesSince(m_scene->Revision(), changed));
    EXPECT_TRUE(changed.empty());
}

TEST_F(PickingTest, HidingShowingAndRestylingAfterAPickUpdateThePicker)
{
    // Picking once before the edits makes the picker take in the scene, so the checks below see
    // whether it updates rather than whether it starts out right.
    ASSERT_EQ(shoot({100, -50, 0}).size(), 1u);
    // Child 3 is the translated group, added by SetUp after the three boxes.
    vmk::CSceneNode *group = m_scene->GetRootOcttreeNode()->GetChild(3);
    group->SetVisible(false); // hides the box below it
    EXPECT_TRUE(shoot({100, -50, 0}).empty());
    m_nodes[0]->SetVisible(false);
    auto hits = shoot({0.5, -50, 0.25});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 2u);
    group->SetVisible(true);
    m_nodes[0]->SetVisible(true);
    EXPECT_EQ(shoot({100, -50, 0}).size(), 1u);

    // Keeps y >= 11; then box 1 takes a state set that ignores clip planes.
    vmk::CRefPtr<vmk::CClipPlane> plane(new vmk::CClipPlane);
    plane->SetClipPlane(0, 1, 0, -11);
    m_scene->AddClipPlane(0, plane.get());
    EXPECT_NEAR(shoot({0.5, -50, 0.25})[0].point.y, 12.0, 1e-6);
    vmk::CRefPtr<vmk::CStateSet> unclipped = vmk::CStateSet::CreateStateSet();
    unclipped->SetClipPlaneEnabled(false);
    // Replaces the whole state set and calls no SetDirty, so the change has to reach the picker
    // through the node alone.
    m_nodes[0]->SetNodeStateSet(unclipped.get());
    EXPECT_NEAR(shoot({0.5, -50, 0.25})[0].point.y, 10.0, 1e-6);
}

TEST_F(PickingTest, SceneBoxLeavesOutHelperNodes)
{
    const vmk::CBox3f model = m_scene->GetBoundingBox();
    vmk::CRefPtr<vmk::CVisualNode> mark = fixtures::boxNode({500, 0, 0}, {501, 1, 1}, 8);
    mark->SetPriority(-1);
    vmk::CRefPtr<vmk::CVisualNode> rubber = fixtures::boxNode({0, 500, 0}, {1, 501, 1}, 9);
    rubber->SetTempNodeType(1);
    vmk::CRefPtr<vmk::CPrimitiveRenderable> quad(new vmk::CPrimitiveRenderable);
    quad->SetVertexArray({{0, 0, 500}, {1, 0, 500}, {0, 1, 500}, {1, 1, 500}});
    quad->SetPrimitiveType(vmk::ePrimitiveQuad);
    vmk::CRefPtr<vmk::CVisualNode> clipQuad(new vmk::CVisualNode);
    clipQuad->AddRenderable(quad.get());
    // Three kinds of helper are covered: a priority of -1, a temporary node type and a quad
    // primitive. The casts give the list one element type, as a braced list in a range-for needs.
    for (vmk::CSceneNode *helper : {(vmk::CSceneNode *)mark.get(), (vmk::CSceneNode *)rubber.get(),
                                    (vmk::CSceneNode *)clipQuad.get()})
        m_scene->GetRootNode()->AddChild(helper);
    EXPECT_EQ(m_scene->GetBoundingBox(), model);
    // Each helper sets one side of the maximum: the mark x = 501, the rubber band y = 501 and the
    // quad z = 500.
    EXPECT_EQ(m_scene->GetDrawnBoundingBox().max, vmk::CVec3f(501, 501, 500));

    // An ordinary box directly under the root does widen the model's box, so the helpers were left
    // out for what they are and not for where they hang.
    m_scene->GetRootNode()->AddChild(fixtures::boxNode({0, 0, -300}, {1, 1, -299}, 10).get());
    EXPECT_EQ(m_scene->GetBoundingBox().min.z, -300.0f);
}

TEST_F(PickingTest, RectangleCollectsNodesWhollyInside)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Around the first two boxes, not the third.
    vmk::CRefPtr<vmk::CViewport> viewport = topView({-2, 9, 0}, {2, 23, 0}, x1, y1, x2, y2);
    // The corners go in swapped, as if dragged the other way. The rectangle covers y 9 to 23 and
    // so holds the boxes at 10 to 12 and 20 to 22.
    auto found = m_picker.PickRect(*viewport, x2, y2, x1, y1, nullptr);
    EXPECT_EQ(sortedIds(found), (std::vector<std::uint64_t>{1, 2}));

    IdFilter skipSecond(2);
    found = m_picker.PickRect(*viewport, x1, y1, x2, y2, &skipSecond);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Tag().GetObjID(), 1u);
}

TEST_F(PickingTest, CrossingRectangleAlsoTakesWhatItTouches)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, depth = 0;
    // Wholly around box 1, through the middle of box 2, short of box 3 (y 30-32).
    vmk::CRefPtr<vmk::CViewport> viewport = topView({-2, 9, 0}, {2, 21, 0}, x1, y1, x2, y2);
    // The rectangle ends at y = 21, halfway through box 2 (y 20 to 22), so only the crossing pick
    // below may take that box.
    EXPECT_EQ(sortedIds(m_picker.PickRect(*viewport, x1, y1, x2, y2, nullptr)),
              (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(sortedIds(m_picker.PickRect(*viewport, x1, y1, x2, y2, nullptr, true)),
              (std::vector<std::uint64_t>{1, 2}));
    // A rectangle inside one face still touches it.
    viewport->WorldToScreen({-0.5, 10.5, 0}, x1, y1, depth);
    viewport->WorldToScreen({0.5, 11.5, 0}, x2, y2, depth);
    // The rectangle covers x -0.5 to 0.5 and y 10.5 to 11.5, inside the top of box 1. No corner of
    // the box falls within it, so testing corners alone would miss the box.
    EXPECT_EQ(sortedIds(m_picker.PickRect(*viewport, x1, y1, x2, y2, nullptr, true)),
              (std::vector<std::uint64_t>{1}));
}

// A drawing in screen pixels is picked on its shape and within its hit-test precision of it,
// and only once given one: a 1 x 10 pixel bar across the point of box 1's top.
TEST_F(PickingTest, ScreenDrawingsArePickedWithinTheirPrecision)
{
    // Both arguments of topView are the same point, so x and y give the pixel where the bar is
    // anchored and the second pair is thrown away.
    double x = 0, y = 0, unused = 0;
    vmk::CRefPtr<vmk::CViewport> viewport = topView({0, 11, 1}, {0, 11, 1}, x, y, unused, unused);
    vmk::CRefPtr<vmk::CVectorGraphics2D> bar(new vmk::CVectorGraphics2D(
        {{-5, -0.5f, 0}, {5, -0.5f, 0}, {5, 0.5f, 0}, {5, 0.5f, 0}, {-5, 0.5f, 0}, {-5, -0.5f, 0}},
        std::vector<vmk::CColor>(6, vmk::CColor::Red), {0, 11, 1}, {}, false));
    bar->Tag().SetObjID(40);
    m_scene->GetRootNode()->AddChild(bar.get());
    // Takes offsets in pixels from the anchor. Each hit must report the bar's anchor in the model
    // as its point, however far from it the cursor is.
    const auto idsAt = [&](double dx, double dy) {
        std::vector<std::uint64_t> ids;
        for (const vmk::RaySceneQueryResult &hit :
             m_picker.PickScreenGraphics(*viewport, x + dx, y + dy, nullptr)) {
            EXPECT_EQ(hit.node, bar.get());
            EXPECT_EQ(hit.point, vmk::CVec3(0, 11, 1));
            ids.push_back(hit.nodeId);
        }
        return ids;
    };
    const std::vector<std::uint64_t> none, mark{40};
    EXPECT_EQ(idsAt(0, 0), none); // no precision: picks pass through
    bar->SetHitTestPrecision(1);
    // The bar reaches 5 pixels sideways and 0.5 up and down, and the precision adds 1. At (5.9, 0)
    // the cursor is 0.9 past the end and hits; at (6.2, 0) it is 1.2 past and misses. At (-5.8,
    // 1.2) it is 0.8 and 0.7 off, each below 1, but about 1.06 in a straight line, so the corner
    // has to be measured as a distance and not per axis.
    const struct
    {
        double dx, dy; // pixels, y downward
        bool hit;
    } cases[] = {{0, 0, true},    {4.9, 0.4, true}, {5.9, 0, true},    {0, -1.4, true},
                 {6.2, 0, false}, {0, 1.6, false},  {-5.8, 1.2, false}};
    for (const auto &c : cases)
        EXPECT_EQ(idsAt(c.dx, c.dy), c.hit ? mark : none) << c.dx << ", " << c.dy;
    IdFilter skipMark(40);
    EXPECT_TRUE(m_picker.PickScreenGraphics(*viewport, x, y, &skipMark).empty());
    bar->SetVisible(false);
    EXPECT_EQ(idsAt(0, 0), none);
}

// Rubber bands and previews (temporary nodes and what they hold) are never picked; changing,
// adding or removing them keeps caches of the model valid, while caches of what is drawn must
// rebuild.
TEST_F(PickingTest, TemporaryNodesAreNeverPickedAndTheirChangesKeepTheModelCaches)
{
    vmk::CGroupNode *root = m_scene->GetRootNode();
    vmk::CRefPtr<vmk::CVisualNode> band = fixtures::boxNode({-5, 2, -5}, {5, 3, 5}, 20);
    band->SetTempNodeType(1);
    vmk::CRefPtr<vmk::CGroupNode> marks(new vmk::CGroupNode);
    // Only the group is marked temporary, not the box it holds, so the picker has to respect the
    // mark on an ancestor too.
    marks->SetTempNodeType(1);
    marks->AddChild(fixtures::boxNode({-5, 4, -5}, {5, 5, 5}, 21).get());
    root->AddChild(band.get());
    root->AddChild(marks.get());
    // In front of box 1, both of them.
    auto hits = shoot({0, -50, 0}, nullptr, false);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].node->Tag().GetObjID(), 1u);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    vmk::CRefPtr<vmk::CViewport> viewport = topView({-20, -20, 0}, {120, 40, 0}, x1, y1, x2, y2);
    // The rectangle spans x -20 to 120 and y -20 to 40, so the band and the marks lie within it as
    // well and are missing only because they are temporary.
    EXPECT_EQ(sortedIds(m_picker.PickRect(*viewport, x1, y1, x2, y2, nullptr, true)),
              (std::vector<std::uint64_t>{1, 2, 3, 7}));

    // What caches of the model that picks read do after a change: nothing, follow the added
    // node, or rebuild.
    enum ModelCache { Kept, FollowsTheTree, Rebuilt };
    struct Change
    {
        const char *name;
        std::function<void()> make;
        ModelCache model;
    };
    vmk::CRefPtr<vmk::CVisualNode> extra = fixtures::boxNode({-1, 0, -1}, {1, 1, 1}, 22);
    // The order of the rows matters, since each starts from the tree the one before left behind:
    // the extra box enters and leaves the temporary group, then joins the model, and only then
    // becomes temporary itself.
    const Change changes[] = {
        {"a temporary node moved",
         [&] {
             band->SetTransform(vmk::CMatrix4f::Translation({0, 1, 0}));
         },
         Kept},
        {"a node added to a temporary group", [&] { marks->AddChild(extra.get()); }, Kept},
        {"a node removed from a temporary group", [&] { marks->RemoveChild(extra.get()); }, Kept},
        {"a temporary node removed", [&] { root->RemoveChild(band.get()); }, Kept},
        {"a temporary node added", [&] { root->AddChild(band.get()); }, Kept},
        {"the temporary nodes redrawn", [&] { m_scene->SetTempDirty(); }, Kept},
        {"a model node added", [&] { root->AddChild(extra.get()); }, FollowsTheTree},
        {"a model node made temporary", [&] { extra->SetTempNodeType(1); }, Rebuilt},
        {"a model node moved", [&] { m_nodes[2]->SetTransform(vmk::CMatrix4f()); }, Rebuilt},
    };
    std::vector<vmk::CSceneNode *> changed;
    std::vector<const vmk::CScene::TreeChange *> tree;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        const std::uint64_t before = m_scene->Revision();
        change.make();
        EXPECT_GT(m_scene->Revision(), before);
        // LookChangesSince serves caches of everything drawn, so even a change to temporary nodes
        // must make it refuse.
        EXPECT_FALSE(m_scene->LookChangesSince(before, changed));
        // ModelChangesSince refuses only for the two rows marked Rebuilt. For the added model node
        // it answers with one tree change, and for the temporary ones with nothing to do.
        EXPECT_EQ(m_scene->ModelChangesSince(before, changed, tree), change.model != Rebuilt);
        EXPECT_TRUE(changed.empty());
        ASSERT_EQ(tree.size(), change.model == FollowsTheTree ? 1u : 0u);
        if (!tree.empty()) {
            EXPECT_TRUE(tree[0]->added);
            ASSERT_EQ(tree[0]->visuals.size(), 1u);
            EXPECT_EQ(tree[0]->visuals[0], extra.get());
        }
    }
    // Look changes made between temporary ones are still listed for the model's caches.
    const std::uint64_t before = m_scene->Revision();
    m_nodes[0]->SetVisible(false);
    m_scene->SetTempDirty();
    ASSERT_TRUE(m_scene->ModelChangesSince(before, changed, tree));
    EXPECT_EQ(changed, std::vector<vmk::CSceneNode *>{m_nodes[0].get()});
    // Box 22 stands at y 0 to 1, in front of the others, but it was made temporary above and box 1
    // has just been hidden, so box 2 is the nearest left.
    EXPECT_EQ(shoot({0, -50, 0})[0].node->Tag().GetObjID(), 2u);
    // The picker follows what changed in the model meanwhile: box 22 (made temporary) stays
    // out, the hidden box 1 too.
    EXPECT_EQ(sortedIds(m_picker.PickRect(*viewport, x1, y1, x2, y2, nullptr, true)),
              (std::vector<std::uint64_t>{2, 3, 7}));
}

// Boxes strewn at random, some of them moved by their group, hidden, unselectable or
// temporary, seen through a camera standing among them (some boxes lie behind it or across
// its plane) and from above.
class RandomScenePickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed seed repeats the same scene on every run. The layout may still differ between
        // standard libraries, which are free to implement the distribution in their own way, so
        // the tests compare against computed answers.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coord(0, 100), size(0.5f, 6);
        vmk::CGroupNode *octree = m_scene->GetRootOcttreeNode();
        for (std::uint64_t id = 1; id <= 400; ++id) {
            const vmk::CVec3f lo(coord(random), coord(random), coord(random) * 0.3f);
            vmk::CRefPtr<vmk::CVisualNode> node = fixtures::boxNode(
                lo, lo + vmk::CVec3f(size(random), size(random), size(random)), id);
            // The conditions overlap on purpose or by chance of the numbers: box 77 is both hidden
            // and in a moved group, box 187 both hidden and temporary.
            if (id % 11 == 0)
                node->SetVisible(false);
            if (id % 13 == 0)
                node->SetSelectEnable(false);
            if (id % 17 == 0)
                node->SetTempNodeType(1);
            if (id % 7 == 0) {
                vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
                // Each seventh box gets a group of its own, so the shift applies to that box
                // alone.
                group->SetTransform(vmk::CMatrix4f::Translation({-30, 10, 5}));
                group->AddChild(node.get());
                octree->AddChild(group.get());
            } else {
                octree->AddChild(node.get());
            }
            // Nodes are stored in the order in which they or their groups join the tree, which
            // lets everyNodeIn answer in tree order.
            m_nodes.push_back(node);
        }
    }

    // Every node tested on its own, in the order of the tree.
    std::vector<vmk::CSceneNode *> everyNodeIn(const vmk::CViewport &viewport, double x1, double y1,
                                               double x2, double y2, bool crossing) const
    {
        const double left = std::min(x1, x2), right = std::max(x1, x2);
        const double top = std::min(y1, y2), bottom = std::max(y1, y2);
        std::vector<vmk::CSceneNode *> found;
        for (const vmk::CRefPtr<vmk::CVisualNode> &node : m_nodes) {
            // Checking the node's own temporary type is enough here, because SetUp marks boxes and
            // never groups.
            if (!node->IsShown() || !node->IsSelectEnable() || node->GetTempNodeType() != 0)
                continue;
            // The node's box is carried into the world by its parent's transform, while
            // ShowsInRect below is given the node's own world transform.
            const vmk::CBox3 box =
                vmk::CBox3(node->GetBoundingBox())
                    .Transformed(vmk::CMatrix4(node->GetParent()->GetWorldTransform()));
            bool inside = true;
            for (int c = 0; c < 8 && inside; ++c) {
                double x = 0, y = 0, depth = 0;
                // A corner that WorldToScreen refuses counts as outside, and its x and y are then
                // not read. One such corner ends the loop.
                inside = viewport.WorldToScreen(box.Corner(c), x, y, depth) && x >= left &&
                         x <= right && y >= top && y <= bottom;
            }
            // A node wholly inside is taken in both modes. The finer test of what it shows runs
            // only for crossing picks of nodes that are not.
            if (inside ||
                (crossing &&
                 vmk::ShowsInRect(*node, vmk::CMatrix4(node->GetWorldTransform()),
                                  vmk::CScreenProjection(viewport), left, top, right, bottom)))
                found.push_back(node.get());
        }
        return found;
    }

    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
    std::vector<vmk::CRefPtr<vmk::CVisualNode>> m_nodes;
    vmk::CScenePicker m_picker{m_scene.get()};
};

TEST_F(RandomScenePickTest, RectanglesTakeWhatTestingEveryNodeTakes)
{
    vmk::CRefPtr<vmk::CViewport> among(new vmk::CViewport(0, 0, 800, 600, 600));
    vmk::CCamera &eye = *among->MainCamera();
    eye.SetPosition({50, 40, 15});
    eye.SetDirection(vmk::CVec3(1, 0.4, -0.2).Normalized());
    eye.SetUpDirection({0, 0, 1});
    // Comes after the position and direction, on which a fitted depth range depends, and uses the
    // drawn box so that temporary boxes count too.
    eye.FitClipRange(vmk::CBox3(m_scene->GetDrawnBoundingBox()));
    vmk::CRefPtr<vmk::CViewport> above(new vmk::CViewport(0, 0, 800, 600, 600));
    above->SetViewPoint(vmk::CViewport::eViewTop, vmk::CBox3(m_scene->GetBoundingBox()));

    // Corners as fractions of the viewport, dragged either way.
    struct Rectangle
    {
        double x1, y1, x2, y2;
    };
    // The third and fifth rectangles run from right to left. The fourth is tiny, about 16 by 18
    // pixels, and the last is a strip 60 pixels high across the full width.
    const Rectangle rectangles[] = {
        {0, 0, 1, 1},           {0.1, 0.2, 0.45, 0.9}, {0.9, 0.1, 0.3, 0.7},
        {0.5, 0.5, 0.52, 0.53}, {0.6, 0.95, 0.2, 0.4}, {0.0, 0.45, 1.0, 0.55},
    };
    int taken = 0;
    for (const vmk::CViewport *viewport : {among.get(), above.get()}) {
        for (const Rectangle &r : rectangles) {
            for (const bool crossing : {false, true}) {
                SCOPED_TRACE(testing::Message() << (viewport == above.get() ? "above " : "among ")
                                                << r.x1 << "," << r.y1 << " - " << r.x2 << ","
                                                << r.y2 << (crossing ? " crossing" : " window"));
                const double x1 = r.x1 * 800, y1 = r.y1 * 600, x2 = r.x2 * 800, y2 = r.y2 * 600;
                const std::vector<vmk::CSceneNode *> found =
                    m_picker.PickRect(*viewport, x1, y1, x2, y2, nullptr, crossing);
                // Compared without sorting, so the picker must also list the nodes in the order of
                // the tree.
                EXPECT_EQ(found, everyNodeIn(*viewport, x1, y1, x2, y2, crossing));
                taken += int(found.size());
            }
        }
    }
    // The table reaches many boxes, not only empty rectangles.
    EXPECT_GT(taken, 400);
}

// Measure marks, red-lines and elements added to or taken out of the model after the picker
// was built are followed without building its hierarchy again; every pick then answers as a
// picker built afresh does (nodes added meanwhile may come later in a rectangle's list).
TEST_F(RandomScenePickTest, AddedAndRemovedNodesPickAsAFreshPicker)
{
    vmk::CRefPtr<vmk::CViewport> above(new vmk::CViewport(0, 0, 800, 600, 600));
    above->SetViewPoint(vmk::CViewport::eViewTop, vmk::CBox3(m_scene->GetBoundingBox()));
    // Makes the picker build its hierarchy now, so the count taken next already includes that
    // build and a later one would show as a difference.
    m_picker.Refresh();
    const int builds = m_picker.BuildCount();

    vmk::CGroupNode *root = m_scene->GetRootNode();
    vmk::CGroupNode *octree = m_scene->GetRootOcttreeNode();
    vmk::CRefPtr<vmk::CGroupNode> mark(new vmk::CGroupNode);
    mark->AddChild(fixtures::boxNode({20, 20, 40}, {24, 24, 41}, 501).get());
    mark->AddChild(fixtures::boxNode({60, 20, 40}, {63, 24, 41}, 502).get());
    vmk::CRefPtr<vmk::CVisualNode> element = fixtures::boxNode({45, 45, 0}, {50, 50, 5}, 503);
    vmk::CRefPtr<vmk::CVisualNode> hidden = fixtures::boxNode({70, 70, 0}, {75, 75, 50}, 504);
    hidden->SetVisible(false);
    // Box 7 stands in a group moved by (-30, 10, 5); box 1 directly in the octree.
    vmk::CGroupNodeBase *movedGroup = m_nodes[6]->GetParent();
    struct Step
    {
        const char *name;
        std::function<void()> make;
    };
    // The steps add up: each one runs on the tree left by those before it. Moving the element to
    // the octree node is a removal and an addition in one call, since AddChild takes a node out of
    // its old parent.
    const Step steps[] = {
        {"a mark added", [&] { root->AddChild(mark.get()); }},
        {"an element added to a moved group", [&] { movedGroup->AddChild(element.get()); }},
        {"a box added to the mark",
         [&] { mark->AddChild(fixtures::boxNode({40, 80, 40}, {44, 84, 41}, 505).get()); }},
        {"an element taken out", [&] { octree->RemoveChild(m_nodes[0].get()); }},
        {"the mark taken out", [&] { root->RemoveChild(mark.get()); }},
        {"an element moved to another group", [&] { octree->AddChild(element.get()); }},
        {"a hidden box added", [&] { octree->AddChild(hidden.get()); }},
        {"a box added and taken out again before a pick, then freed",
         [&] {
             vmk::CRefPtr<vmk::CVisualNode> brief =
                 fixtures::boxNode({30, 30, 40}, {34, 34, 41}, 506);
             // The box comes and goes between two picks, and its last reference in this code ends
             // with the lambda, so the picker must cope with a change record about a node that has
             // already left.
             octree->AddChild(brief.get());
             octree->RemoveChild(brief.get());
         }},
        {"the mark added again", [&] { root->AddChild(mark.get()); }},
    };
    const auto sorted = [](std::vector<vmk::CSceneNode *> nodes) {
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    };
    // Sorts by distance and then by address, so hits at equal distance compare alike. The
    // distances must match exactly, not just nearly.
    const auto hitsOf = [](std::vector<vmk::RaySceneQueryResult> hits) {
        std::vector<std::pair<double, const vmk::CSceneNode *>> list;
        for (const vmk::RaySceneQueryResult &hit : hits)
            list.emplace_back(hit.distance, hit.node);
        std::sort(list.begin(), list.end());
        return list;
    };
    const vmk::CVec3f firstBox = m_nodes[0]->GetBoundingBox().Center();
    // The points aim at boxes 501, 502 and 505, at the element in the moved group (45 to 50
    // shifted to x 15 to 20, y 55 to 60), at the element once it is in the octree, at hidden box
    // 504 and at box 1, whose centre is read before a step takes it out.
    const vmk::CVec3 rayPoints[] = {{22, 22, 0}, {61, 22, 0}, {42, 82, 0}, {17, 57, 0},
                                    {47, 47, 0}, {72, 72, 0}, {firstBox.x, firstBox.y, 0}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.make();
        vmk::CScenePicker fresh(m_scene.get());
        for (const double fraction : {0.0, 0.2, 0.45}) {
            // Shrinks the viewport evenly from all sides: 0.45 leaves x 360 to 440 and y 270 to
            // 330. The corners are passed in reverse below.
            const double x1 = 800 * fraction, y1 = 600 * fraction, x2 = 800 - x1, y2 = 600 - y1;
            for (const bool crossing : {false, true}) {
                EXPECT_EQ(sorted(m_picker.PickRect(*above, x2, y2, x1, y1, nullptr, crossing)),
                          sorted(fresh.PickRect(*above, x2, y2, x1, y1, nullptr, crossing)))
                    << fraction << (crossing ? " crossing" : " window");
            }
        }
        for (const vmk::CVec3 &at : rayPoints) {
            const vmk::CVec3 from(at.x, at.y, 500), to(at.x, at.y, -500);
            EXPECT_EQ(hitsOf(m_picker.PickRay(from, to, nullptr, {}, false)),
                      hitsOf(fresh.PickRay(from, to, nullptr, {}, false)))
                << at.x << "," << at.y;
            EXPECT_EQ(hitsOf(m_picker.PickRay(from, to, nullptr, {}, true)),
                      hitsOf(fresh.PickRay(from, to, nullptr, {}, true)))
                << at.x << "," << at.y;
        }
        // Equal counts show that nodes taken out really leave the picker's entries instead of
        // being skipped while picking.
        EXPECT_EQ(m_picker.EntryCount(), fresh.EntryCount());
    }
    EXPECT_EQ(m_picker.BuildCount(), builds);
    // The marks are found where they stand.
    const auto top = m_picker.PickRay({61, 22, 500}, {61, 22, -500}, nullptr, {}, true);
    // The mark was taken out and added again by the steps, so this finds box 502 in its second
    // stay in the tree.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].node->Tag().GetObjID(), 502u);
}

TEST(BoundingVolumeHierarchyTest, QueriesAgreeWithTestingEveryBox)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(-50, 50), size(2, 20);
    std::vector<vmk::CBox3> boxes;
    for (int i = 0; i < 500; ++i) {
        const vmk::CVec3 lo(coord(random), coord(random), coord(random));
        boxes.emplace_back(lo, lo + vmk::CVec3(size(random), size(random), size(random)));
    }
    // The empty box takes the last index, 500, so the hierarchy also has to be built with an entry
    // that no query may return.
    boxes.emplace_back(); // empty boxes never match
    vmk::CBoundingVolumeHierarchy hierarchy;
    hierarchy.Build(boxes);

    const vmk::CBox3 query({-20, -20, -20}, {30, 10, 25});
    std::vector<int> found;
    hierarchy.BoxQuery(query, found);
    std::vector<int> expected;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].Intersects(query))
            expected.push_back(int(i));
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);

    // Every box the ray enters is offered when the test never shortens the ray.
    const vmk::CVec3 target = boxes[0].Center();
    // Starts at x = -150, outside all the boxes, whose x begins at -50, and aims at the centre of
    // box 0, so at least that box is entered.
    const vmk::CVec3 origin(-150, target.y - 5, target.z + 3);
    const vmk::CVec3 dir = (target - origin).Normalized();
    std::vector<int> offered;
    // The callback returns how far the search should still reach. Giving maxT back unchanged keeps
    // the full 400, whereas a nearest-hit search would return the distance of its hit.
    hierarchy.RayQuery(origin, dir, 400, [&](int item, double maxT) {
        offered.push_back(item);
        return maxT;
    });
    int entered = 0;
    for (const vmk::CBox3 &b : boxes) {
        bool hit = false;
        // Walks the ray in steps of 0.01 and asks each box directly. A box clipped over a shorter
        // stretch can slip between two samples, which is why the count below is a lower bound and
        // not an exact match.
        for (double t = 0; t <= 400 && !hit; t += 0.01)
            hit = b.Contains(origin + dir * t);
        entered += hit;
    }
    std::sort(offered.begin(), offered.end());
    EXPECT_GE(int(offered.size()), entered);
    EXPECT_GT(entered, 1);
    // Fewer than 100 of the 501 entries may be offered, so a hierarchy that simply handed out
    // everything would fail here although it passes the lower bound.
    EXPECT_LT(int(offered.size()), 100);
}

} // namespace
