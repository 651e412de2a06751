// The walk's collision search on scenes made in code: a wall stops the person short, a slanted
// move slides along it, placed nodes count where they stand, and a fall always lands on the
// ground under the scene.
#include "DLXWalkCollider.h"

#include <CGroupNode.h>
#include <CPrimitiveRenderable.h>
#include <CScene.h>
#include <CSimpleVisualNode.h>
#include <VertexData.h>
#include <values/CMatrix4.h>

#include <gtest/gtest.h>

namespace {

const vmk::CVec3 kRadii(150, 150, 800);

// A wall in the plane y = 0 from x -5000 to 5000 and z 0 to 3000, facing -y.
vmk::CRefPtr<vmk::CSimpleVisualNode> wallNode()
{
    vmk::CRefPtr<vmk::CSimpleVisualNode> node(new vmk::CSimpleVisualNode);
    vmk::CRefPtr<vmk::CPrimitiveRenderable> mesh(new vmk::CPrimitiveRenderable);
    mesh->SetPrimitiveType(vmk::ePrimitiveTriangles);
    mesh->SetVertexArray({{-5000, 0, 0}, {5000, 0, 0}, {-5000, 0, 3000}, {5000, 0, 3000}});
    mesh->SetIndexArray({0, 1, 2, 1, 3, 2});
    node->AddRenderable(mesh.get());
    return node;
}

class WalkColliderTest : public ::testing::Test
{
protected:
    vmk::CRefPtr<vmk::CScene> m_scene{new vmk::CScene};
};

struct WallMove
{
    const char *name;
    vmk::CVec3 centre;
    vmk::CVec3 move;
    vmk::CVec3 expected;
    double tolerance;
};

TEST_F(WalkColliderTest, TheWallStopsThePersonShortAndASlantedMoveSlidesAlongIt)
{
    m_scene->GetRootNode()->AddChild(wallNode().get());
    DLXWalkCollider collider(m_scene.get());
    const WallMove cases[] = {
        // 1 mm short of touching: the centre one radius and the very-close distance away.
        {"head-on", {0, -1000, 900}, {0, 2000, 0}, {0, -151, 900}, 0.5},
        // The blocked part of the move is lost, the part along the wall is kept.
        {"slanted", {0, -400, 900}, {1000, 1000, 0}, {1000, -151, 900}, 5.0},
        {"away from the wall", {0, -1000, 900}, {300, -500, 0}, {300, -1500, 900}, 1e-6},
        {"along the wall", {0, -500, 900}, {2000, 0, 0}, {2000, -500, 900}, 1e-6},
        {"short of the wall", {0, -1000, 900}, {0, 100, 0}, {0, -900, 900}, 1e-6},
    };
    for (const WallMove &c : cases) {
        SCOPED_TRACE(c.name);
        bool falling = true;
        const vmk::CVec3 reached =
            collider.collideAndSlide(c.centre, kRadii, c.move, 1.0, vmk::CVec3(), falling);
        EXPECT_NEAR(reached.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(reached.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(reached.z, c.expected.z, 1e-6);
        EXPECT_FALSE(falling);
    }
}

TEST_F(WalkColliderTest, PlacedNodesCollideWhereTheyStand)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->SetTransform(vmk::CMatrix4f(vmk::CMatrix4::Translation({0, 3000, 0})));
    group->AddChild(wallNode().get());
    m_scene->GetRootNode()->AddChild(group.get());
    DLXWalkCollider collider(m_scene.get());
    bool falling = false;
    const vmk::CVec3 reached = collider.collideAndSlide({0, 0, 900}, kRadii, {0, 5000, 0}, 1.0,
                                                        vmk::CVec3(), falling);
    EXPECT_NEAR(reached.y, 3000 - 151, 0.5);
    // Only triangles near the move were gathered: the wall's two and the two of the ground.
    EXPECT_EQ(collider.triangles().size(), 4u);
}

TEST_F(WalkColliderTest, AFallLandsOnTheGroundUnderAnEmptyScene)
{
    DLXWalkCollider collider(m_scene.get());
    bool falling = true;
    const vmk::CVec3 landed = collider.collideAndSlide({0, 0, 5000}, kRadii, vmk::CVec3(), 1.0,
                                                       {0, 0, -10000}, falling);
    EXPECT_FALSE(falling);
    EXPECT_GT(landed.z, 800.0);
    EXPECT_LT(landed.z, 810.0);
    ASSERT_EQ(collider.triangles().size(), 2u);
    // A fall that meets nothing says so.
    collider.collideAndSlide({0, 0, 5000}, kRadii, vmk::CVec3(), 1.0, {0, 0, -100}, falling);
    EXPECT_TRUE(falling);
}

TEST(WalkSceneBox, GrowsByTheMarginOrHalfTheDiagonal)
{
    const vmk::CBox3 empty = DLXWalkCollider::growSceneBox(vmk::CBox3(), 18000);
    EXPECT_EQ(empty.min, vmk::CVec3(-18000, -18000, 0));
    EXPECT_EQ(empty.max, vmk::CVec3(18000, 18000, 36000));
    const vmk::CBox3 small =
        DLXWalkCollider::growSceneBox(vmk::CBox3({0, 0, 0}, {2, 2, 2}), 18000);
    const double m = std::sqrt(12.0) / 2;
    EXPECT_NEAR(small.min.x, -m, 1e-9);
    EXPECT_NEAR(small.min.z, 0, 1e-9);
    EXPECT_NEAR(small.max.y, 2 + m, 1e-9);
    EXPECT_NEAR(small.max.z, 2 + 2 * m, 1e-9);
}

} // namespace
