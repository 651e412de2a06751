#include "CPlane3D.h"
#include "CRefVisualNode.h"
#include "CSphere3D.h"

#include <gtest/gtest.h>

namespace {

TEST(SphereTest, BoundsFollowCentreAndScaledRadiusAndAlphaTurnsOnBlending)
{
    vmk::CRefPtr<vmk::CSphere3D> sphere(
        new vmk::CSphere3D({10, 20, 30}, 1.0f, 80.0f, vmk::CColor(0, 0, 200, 50), false));
    const vmk::CBox3f box = sphere->GetBoundingBox();
    EXPECT_NEAR(box.min.x, -70, 1e-3);
    EXPECT_NEAR(box.max.z, 110, 1e-3);
    EXPECT_EQ(sphere->GetRenderable(0)->PrimitiveType(), vmk::ePrimitiveTriangles);
    EXPECT_EQ(sphere->GetNodeStateSet()->SceneBlending(), vmk::CStateSet::eBlendAlpha);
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
    EXPECT_EQ(plane->Normal(), vmk::CVec3f(0, 0, 1));
    EXPECT_EQ(plane->GetBoundingBox(), vmk::CBox3f({-5, -2, 5}, {5, 2, 5}));
    ASSERT_EQ(plane->GetRenderableCount(), 2); // face and outline
    EXPECT_EQ(plane->GetRenderable(1)->PrimitiveType(), vmk::ePrimitiveLineLoop);

    plane->SetCentre(plane->Centre() + plane->Normal() * 3.0f);
    EXPECT_EQ(plane->GetBoundingBox(), vmk::CBox3f({-5, -2, 8}, {5, 2, 8}));
}

TEST(RefVisualNodeTest, SharesTheSourceGeometryUnderItsOwnLook)
{
    vmk::CRefPtr<vmk::CPlane3D> source(new vmk::CPlane3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0f,
                                                         2.0f, vmk::CColor(255, 0, 0), false));
    source->SetTransform(vmk::CMatrix4f::Translation({0, 0, 7}));
    vmk::CRefPtr<vmk::CRefVisualNode> copy(new vmk::CRefVisualNode(source.get()));
    ASSERT_EQ(copy->GetRenderableCount(), 1);
    EXPECT_EQ(copy->GetRenderable(0), source->GetRenderable(0));
    EXPECT_EQ(copy->GetBoundingBox(), source->GetBoundingBox());
    EXPECT_TRUE(copy->NodeStateOverrides());
    EXPECT_FALSE(source->NodeStateOverrides());

    source->SetSize(4.0f, 4.0f);
    copy->Refresh();
    EXPECT_EQ(copy->GetRenderable(0), source->GetRenderable(0));
}

} // namespace
