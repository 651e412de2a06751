/*
 * Walks a person through a small scene by sending keys and hand-made clock ticks, then checks
 * where the eye ends up. SetUp builds the scene, places the camera and starts the walk command; a
 * key event sets the movement and the ticks carry it out. The test's walk class notes the ids of
 * the nodes it touches. Time comes only from the ticks, so results don't depend on the machine's
 * speed.
 */
#include "CViewer.h"
#include "CWalkCmdEx.h"
#include "ViewerFixtures.h"

#include <VirtualKeys.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A walk with gravity as the test asks, recording what it touches.
class TestWalk : public vmk::CWalkCmdEx
{
public:
    // Ids pile up over the ticks with repeats, so the tests look at the last one or at whether
    // there are none.
    int onColliding(const std::vector<vmk::CSceneNode *> &nodes) override
    {
        for (vmk::CSceneNode *n : nodes)
            m_hit.push_back(n->Tag().GetObjID());
        return int(nodes.size());
    }
    int OnVerticalColliding(const std::vector<vmk::CSceneNode *> &nodes) override
    {
        for (vmk::CSceneNode *n : nodes)
            m_ground.push_back(n->Tag().GetObjID());
        return int(nodes.size());
    }
    bool IsGravityEnabled() const override { return m_gravity; }

    // Off by default, so the eye keeps its height unless a test asks for a fall.
    bool m_gravity = false;
    std::vector<std::uint64_t> m_hit;
    std::vector<std::uint64_t> m_ground;
};

// A floor slab (id 1, top at z = 0) and a wall (id 2) 3 m ahead along +X; the eye 1.6 m
// above the floor at the origin, looking along +X. Model units are millimetres.
class WalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_viewer.resize(300, 200);
        addBox({-10000, -10000, -200}, {10000, 10000, 0}, 1);
        addBox({3000, -5000, 0}, {3200, 5000, 3000}, 2);
        vmk::CCamera *camera = m_viewer.ActiveCamera();
        camera->SetPosition({0, 0, 1600});
        camera->SetDirection({1, 0, 0});
        camera->SetUpDirection({0, 0, 1});
        auto walk = std::make_unique<TestWalk>();
        // Borrowed: the manager owns the walk, so this is valid only while the command runs.
        m_walk = walk.get();
        ASSERT_TRUE(m_viewer.CommandManager()->ExecuteCommand(std::move(walk)));
    }

    void addBox(const vmk::CVec3f &lo, const vmk::CVec3f &hi, std::uint64_t id)
    {
        vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh = fixtures::cube(0.5f);
        vmk::CRefPtr<vmk::CVisualNode> node = fixtures::flatNode(mesh.get(), vmk::CColor(), id);
        const vmk::CVec3f size = hi - lo, centre = (lo + hi) * 0.5f;
        // The unit cube is scaled first, then moved. The wall gets size (200, 10000, 3000) and
        // centre (3100, 0, 1500); in the other order the centre would be scaled as well.
        node->SetTransform(vmk::CMatrix4f::Scaling(size) * vmk::CMatrix4f::Translation(centre));
        m_viewer.Scene()->GetRootOcttreeNode()->AddChild(node.get());
    }

    void key(int type, int code) { m_viewer.ProcessEvent(vmk::CKeyEventArgs(type, code)); }
    void ticks(int count, int milliseconds = 100)
    {
        for (int i = 0; i < count; ++i)
            m_viewer.CommandManager()->ProcessTickEvent(vmk::CTickEventArgs(milliseconds));
    }
    vmk::CVec3 eye() const { return m_viewer.ActiveCamera()->Position(); }

    vmk::CViewer m_viewer;
    TestWalk *m_walk = nullptr;
};

TEST_F(WalkTest, HeldKeyWalksForwardLevelAndReleaseStops)
{
    m_viewer.ActiveCamera()->SetDirection({1, 0, -0.5}); // looking down: the walk stays level
    key(vmk::eKeyDown, 'W');
    ticks(10); // one second at 1.5 m/s
    EXPECT_NEAR(eye().x, 1500, 1e-6);
    EXPECT_NEAR(eye().z, 1600, 1e-9);
    // A key-up that comes from auto-repeat must not stop the walk: two more ticks add 2 * 150 =
    // 300.
    m_viewer.ProcessEvent(vmk::CKeyEventArgs(vmk::eKeyUp, 'W', 1)); // auto-repeat
    ticks(2);
    EXPECT_NEAR(eye().x, 1800, 1e-6);
    key(vmk::eKeyUp, 'W');
    ticks(10);
    EXPECT_NEAR(eye().x, 1800, 1e-6);
    // Standing on the floor doesn't count as a collision.
    EXPECT_TRUE(m_walk->m_hit.empty());
}

TEST_F(WalkTest, WallStopsThePersonAtItsRadiusAndIsReported)
{
    key(vmk::eKeyDown, vmk::VK_UP_KEY);
    // Four seconds would cover 6000 mm, well past the wall.
    ticks(40);
    EXPECT_NEAR(eye().x, 3000 - 300, 1e-6);
    ASSERT_FALSE(m_walk->m_hit.empty());
    EXPECT_EQ(m_walk->m_hit.back(), 2u);
}

TEST_F(WalkTest, TurningKeysTurnAboutTheEye)
{
    key(vmk::eKeyDown, 'A');
    ticks(10); // 60 degrees to the left
    const vmk::CVec3 d = m_viewer.ActiveCamera()->Direction();
    // Angles grow to the left seen from above, so 60 degrees is +pi/3.
    EXPECT_NEAR(std::atan2(d.y, d.x), 3.14159265 / 3, 1e-6);
    EXPECT_LT(eye().DistanceTo({0, 0, 1600}), 1e-6);
}

TEST_F(WalkTest, GravityLetsThePersonFallOntoTheFloor)
{
    m_walk->m_gravity = true;
    m_viewer.ActiveCamera()->SetPosition({0, 0, 6000});
    // After 0.2 seconds the eye must be between start and rest: the fall takes time and is no
    // jump.
    ticks(2);
    EXPECT_LT(eye().z, 6000);
    EXPECT_GT(eye().z, 1600);
    ticks(50);
    // The fall ends at eye height above the floor, not with the eye on it.
    EXPECT_NEAR(eye().z, 1600, 1e-6);
    ASSERT_FALSE(m_walk->m_ground.empty());
    EXPECT_EQ(m_walk->m_ground.back(), 1u);
}

TEST_F(WalkTest, EscapeEndsTheWalk)
{
    key(vmk::eKeyDown, vmk::VK_ESCAPE_KEY);
    EXPECT_EQ(m_viewer.CommandManager()->GetActiveCommand(), nullptr);
}

} // namespace
