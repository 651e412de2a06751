/*
 * Checks the geometry that scene nodes report: bounds, primitive types, world points and the state
 * sets attached to them. Nodes are built with plain numbers, held in reference-counting pointers,
 * and then moved, recoloured or resized to see which results follow the change and which stay as
 * they were. Transforms matter in two places: a parent group shifts its child's world point, and a
 * referring node reports the bounds of its transformed source.
 */
#include "CGroupNode.h"
#include "CPlane3D.h"
#include "CRefVisualNode.h"
#include "CSphere3D.h"
#include "CVectorGraphics2D.h"

#include <gtest/gtest.h>

namespace {

TEST(SphereTest, BoundsFollowCentreAndScaledRadiusAndAlphaTurnsOnBlending)
{
    vmk::CRefPtr<vmk::CSphere3D> sphere(
        new vmk::CSphere3D({10, 20, 30}, 1.0f, 80.0f, vmk::CColor(0, 0, 200, 50), false));
    const vmk::CBox3f box = sphere->GetBoundingBox();
    // The radius is scale times size, 1 * 80 = 80, so x starts at 10 - 80 = -70 and z ends at 30 +
    // 80 = 110.
    EXPECT_NEAR(box.min.x, -70, 1e-3);
    EXPECT_NEAR(box.max.z, 110, 1e-3);
    EXPECT_EQ(sphere->GetRenderable(0)->PrimitiveType(), vmk::ePrimitiveTriangles);
    EXPECT_EQ(sphere->GetNodeStateSet()->SceneBlending(), vmk::CStateSet::eBlendAlpha);
    // Blending has to be worked out again when the colour changes: alpha 50 needs it, while 255 is
    // opaque and must switch it off.
    sphere->SetColor(vmk::CColor(0, 0, 200, 255));
    EXPECT_EQ(sphere->GetNodeStateSet()->SceneBlending(), vmk::CStateSet::eBlendNone);

    vmk::CRefPtr<vmk::CSphere3D> wire(
        new vmk::CSphere3D({0, 0, 0}, 2.0f, 5.0f, vmk::CColor(), true));
    EXPECT_EQ(wire->GetRenderable(0)->PrimitiveType(), vmk::ePrimitiveLines);
    EXPECT_NEAR(wire->Radius(), 10.0f, 1e-6);
}

TEST(PlaneTest, RectangleSpansItsAxesAndMovesWithItsCentre)
{
    vmk::CRefPtr<vmk::CPlane3D> plane(new vmk::CPlane3D({0, 0, 5}, {2, 0, 0}, {0, 1, 0}, 10.0f,
                                                        4.0f, vmk::CColor(0, 0, 255, 80), true));
    // The axes have lengths 2 and 1, yet the normal has unit length. The extents 10 and 4 are full
    // sizes centred on the plane, hence -5 to 5 and -2 to 2.
    EXPECT_EQ(plane->Normal(), vmk::CVec3f(0, 0, 1));
    EXPECT_EQ(plane->GetBoundingBox(), vmk::CBox3f({-5, -2, 5}, {5, 2, 5}));
    ASSERT_EQ(plane->GetRenderableCount(), 2); // face and outline
    EXPECT_EQ(plane->GetRenderable(1)->PrimitiveType(), vmk::ePrimitiveLineLoop);

    plane->SetCentre(plane->Centre() + plane->Normal() * 3.0f);
    EXPECT_EQ(plane->GetBoundingBox(), vmk::CBox3f({-5, -2, 8}, {5, 2, 8}));
}

TEST(PlaneTest, AMovedPlaneKeepsTheStateSetItWasGiven)
{
    // A far-plane marker: axes of any length, sized from them, drawn with a shared look.
    vmk::CRefPtr<vmk::CPlane3D> marker(new vmk::CPlane3D({0, 0, 0}, {3, 0, 0}, {0, 2, 0}, 1.1f * 3,
                                                         1.1f * 2, vmk::CColor::Red, true));
    // Half of 1.1 * 3 is 1.65 and half of 1.1 * 2 is 1.1; the axis lengths do not scale the
    // rectangle a second time.
    EXPECT_NEAR(marker->GetBoundingBox().min.x, -1.65f, 1e-6);
    EXPECT_NEAR(marker->GetBoundingBox().max.y, 1.1f, 1e-6);
    vmk::CRefPtr<vmk::CStateSet> shared(new vmk::CStateSet);
    shared->SetMaterial(vmk::CColor(0, 0, 255, 60));
    shared->SetSceneBlending(vmk::CStateSet::eBlendAlpha);
    marker->SetNodeStateSet(shared.get());

    // Moving the plane must not put back a state set derived from its own red colour, nor write
    // that colour into the shared set, which other nodes could be using.
    marker->SetCentre(marker->Centre() + marker->Normal() * -2.0f);
    EXPECT_EQ(marker->GetBoundingBox().min.z, -2.0f);
    EXPECT_EQ(marker->GetNodeStateSet(), shared.get());
    EXPECT_EQ(shared->GetMaterial()->Diffuse(), vmk::CColor(0, 0, 255, 60));
    EXPECT_EQ(shared->SceneBlending(), vmk::CStateSet::eBlendAlpha);
}

TEST(ScreenNodeTest, ThePointIsTheAnchorMovedByTheOffsetUnderTheTransforms)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->SetTransform(vmk::CMatrix4f::Translation({100, 0, 0}));
    vmk::CRefPtr<vmk::CVectorGraphics2D> mark(
        new vmk::CVectorGraphics2D({{0, 0, 0}}, {}, {1, 2, 3}, {0, 0, 10}, false));
    group->AddChild(mark.get());
    // Anchor (1, 2, 3) plus offset (0, 0, 10) is (1, 2, 13), and the group's translation then adds
    // 100 to x. The group's box shrinks to that single point.
    EXPECT_EQ(mark->WorldPoint(), vmk::CVec3(101, 2, 13));
    EXPECT_EQ(group->GetBoundingBox(), vmk::CBox3f({101, 2, 13}, {101, 2, 13}));
    mark->SetAnchor({0, 0, 0});
    // Replacing the anchor leaves the offset in place, so z is still 10.
    EXPECT_EQ(mark->WorldPoint(), vmk::CVec3(100, 0, 10));
}

TEST(RefVisualNodeTest, SharesTheSourceGeometryUnderItsOwnLook)
{
    vmk::CRefPtr<vmk::CPlane3D> source(new vmk::CPlane3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0f,
                                                         2.0f, vmk::CColor(255, 0, 0), false));
    source->SetTransform(vmk::CMatrix4f::Translation({0, 0, 7}));
    vmk::CRefPtr<vmk::CRefVisualNode> copy(new vmk::CRefVisualNode(source.get()));
    ASSERT_EQ(copy->GetRenderableCount(), 1);
    // The renderable is shared by pointer rather than copied, and the copy also takes over the
    // source's translation to z = 7, as the equal boxes show.
    EXPECT_EQ(copy->GetRenderable(0), source->GetRenderable(0));
    EXPECT_EQ(copy->GetBoundingBox(), source->GetBoundingBox());
    EXPECT_TRUE(copy->NodeStateOverrides());
    EXPECT_FALSE(source->NodeStateOverrides());

    source->SetSize(4.0f, 4.0f);
    // After the source is resized, the copy is refreshed before the two are compared, so that it
    // refers to the source's current renderable.
    copy->Refresh();
    EXPECT_EQ(copy->GetRenderable(0), source->GetRenderable(0));
}

} // namespace
