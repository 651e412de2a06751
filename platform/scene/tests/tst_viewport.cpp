/*
 * Checks the path from world space to screen pixels and back, and the camera that drives it. A
 * viewport owns a rectangle in the window and a main camera; choosing a standard view aims that
 * camera and frames a box, after which points are projected, unprojected or turned into rays.
 * Camera changes are reported to attached observers with flags telling view from projection.
 * Expected results are mostly geometric facts, such as distances kept under rotation, so few
 * depend on the exact framing.
 */
#include "CGroupNode.h"
#include "CScene.h"
#include "CVectorText2D.h"
#include "CViewport.h"

#include <IObserver.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct ViewCase
{
    const char *name;
    bool ortho;
    int viewPoint;
};

class ViewportRoundTrip : public ::testing::TestWithParam<ViewCase>
{
protected:
    // GoogleTest builds a fresh fixture for each test and parameter, so no camera state carries
    // over. The projection is chosen before the box is framed, so that the framing is done with
    // the projection under test.
    void SetUp() override
    {
        // A viewport in the upper-right part of a 800 x 600 window.
        m_viewport = new vmk::CViewport(200, 100, 600, 400, 600);
        m_viewport->MainCamera()->SetOrtho(GetParam().ortho);
        m_viewport->SetViewPoint(GetParam().viewPoint, m_box);
    }

    vmk::CBox3 m_box{{-5, -3, 0}, {5, 3, 4}};
    vmk::CRefPtr<vmk::CViewport> m_viewport;
};

TEST_P(ViewportRoundTrip, WorldToScreenAndBackGivesTheSamePoint)
{
    // The box centre, two opposite corners and an off-centre inner point. They lie within the
    // framed box, so each must land inside the viewport with a depth strictly between 0 and 1.
    const vmk::CVec3 points[] = {{0, 0, 2}, {-5, -3, 0}, {5, 3, 4}, {1.5, -2, 3}};
    for (const vmk::CVec3 &p : points) {
        double x = 0, y = 0, depth = 0;
        ASSERT_TRUE(m_viewport->WorldToScreen(p, x, y, depth));
        EXPECT_TRUE(m_viewport->ContainsPt(int(x), int(y))) << x << " " << y;
        EXPECT_GT(depth, 0.0);
        EXPECT_LT(depth, 1.0);
        const vmk::CVec3 back = m_viewport->ScreenToWorld(x, y, depth);
        EXPECT_LT(back.DistanceTo(p), 1e-6 * 20) << GetParam().name;
    }
}

TEST_P(ViewportRoundTrip, RayUnderAScreenPointPassesThroughTheWorldPoint)
{
    const vmk::CVec3 p(2, 1, 1);
    double x = 0, y = 0, depth = 0;
    ASSERT_TRUE(m_viewport->WorldToScreen(p, x, y, depth));
    vmk::CVec3 nearPoint, farPoint;
    m_viewport->ScreenToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3 dir = (farPoint - nearPoint).Normalized();
    const vmk::CVec3 toPoint = p - nearPoint;
    // Subtracting the part of toPoint that runs along the ray leaves the perpendicular part, whose
    // length is the distance from the point to the ray. This needs dir to have unit length.
    const double gap = (toPoint - dir * toPoint.Dot(dir)).Length();
    EXPECT_LT(gap, 1e-6);
    // The gap alone would also accept a point behind the ray's start; a positive dot product rules
    // that out.
    EXPECT_GT(toPoint.Dot(dir), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewportRoundTrip,
    ::testing::Values(ViewCase{"perspective iso", false, vmk::CViewport::eViewWestSouth},
                      ViewCase{"perspective top", false, vmk::CViewport::eViewTop},
                      ViewCase{"ortho front", true, vmk::CViewport::eViewFront},
                      ViewCase{"ortho iso", true, vmk::CViewport::eViewEastNorth}),
    [](const auto &info) {
        // Exactly one space is replaced, so a new case name needs exactly one. Without a space,
        // find returns npos and replace throws.
        return std::string(info.param.name).replace(std::string(info.param.name).find(' '), 1, "_");
    });

TEST(ViewportTest, LocalAndScreenCoordinatesUseTheViewportCorner)
{
    vmk::CRefPtr<vmk::CViewport> viewport(new vmk::CViewport(200, 100, 600, 400, 600));
    double lx = 0, ly = 0;
    viewport->ScreenToLocal(200, 100, lx, ly);
    EXPECT_EQ(lx, 0);
    EXPECT_EQ(ly, 0);
    double sx = 0, sy = 0;
    // Local coordinates count from the viewport's corner: 200 + 599 = 799 and 100 + 399 = 499.
    viewport->LocalToScreen(599, 399, sx, sy);
    EXPECT_EQ(sx, 799);
    EXPECT_EQ(sy, 499);
    EXPECT_TRUE(viewport->ContainsPt(799, 499));
    EXPECT_FALSE(viewport->ContainsPt(199, 300));
    // The far edges are exclusive. Rows run from 100 to 499, so 500 = 100 + 400 is already
    // outside.
    EXPECT_FALSE(viewport->ContainsPt(300, 500));
}

TEST(ViewportTest, ZoomToBoxShowsTheWholeBoxAndWorldEpsilonScalesWithDistance)
{
    vmk::CRefPtr<vmk::CViewport> viewport(new vmk::CViewport(0, 0, 400, 300, 300));
    const vmk::CBox3 box({100, 100, 0}, {300, 140, 30});
    viewport->SetViewPoint(vmk::CViewport::eViewEastSouth, box);
    // Testing all eight corners is enough for the whole box, since the projection of a box in
    // front of the camera lies within the hull of its projected corners.
    for (int c = 0; c < 8; ++c) {
        double x = 0, y = 0, depth = 0;
        ASSERT_TRUE(viewport->WorldToScreen(box.Corner(c), x, y, depth));
        EXPECT_TRUE(viewport->ContainsPt(int(x), int(y))) << c;
    }
    const vmk::CCamera &camera = *viewport->MainCamera();
    const vmk::CVec3 nearPoint = camera.Position() + camera.Direction() * 10.0;
    const vmk::CVec3 farPoint = camera.Position() + camera.Direction() * 20.0;
    // Under perspective, the model size of a pixel grows in proportion to depth. Both points lie
    // on the view axis, at 10 and 20 from the camera, so the second value is twice the first.
    EXPECT_NEAR(viewport->WorldEpsilon(farPoint), 2 * viewport->WorldEpsilon(nearPoint), 1e-9);

    // One pixel to the right on screen is WorldEpsilon away in the model.
    double x = 0, y = 0, depth = 0;
    viewport->WorldToScreen(farPoint, x, y, depth);
    // Keeping the depth unchanged makes the step run parallel to the screen, so its length is the
    // width of one pixel at that point.
    const vmk::CVec3 moved = viewport->ScreenToWorld(x + 1, y, depth);
    EXPECT_NEAR(moved.DistanceTo(farPoint), viewport->WorldEpsilon(farPoint), 1e-6);
}

// Records camera change events in order. The event data is read as a pointer to unsigned flags and
// copied at once, so nothing depends on how long the sender keeps it; other events are skipped,
// since their data may be of another type.
class CountingObserver : public vmk::IObserver
{
public:
    void Update(unsigned event, void *data) override
    {
        if (event == vmk::CCamera::eCameraChanged) {
            ++m_count;
            m_flags.push_back(*static_cast<unsigned *>(data));
        }
    }
    int m_count = 0;
    std::vector<unsigned> m_flags;
};

// The view numbers the program passes: the toolbar's Top is 4, Front 0, its south-west
// isometric view 9.
TEST(ViewportTest, StandardViewNumbersLookTheWayTheirNamesSay)
{
    struct Case
    {
        int view;
        vmk::CVec3 direction;
    };
    // Three components of 1 / sqrt(3), about 0.577, form a unit vector, matching the camera's
    // normalised direction. View 9 looks along (s, s, -s), that is, from the south-west and down.
    const double s = 1.0 / std::sqrt(3.0);
    const Case cases[] = {{0, {0, 1, 0}},   {1, {0, -1, 0}}, {2, {1, 0, 0}},    {3, {-1, 0, 0}},
                          {4, {0, 0, -1}},  {5, {0, 0, 1}},  {6, {-s, -s, -s}}, {7, {-s, s, -s}},
                          {8, {s, -s, -s}}, {9, {s, s, -s}}};
    vmk::CRefPtr<vmk::CViewport> viewport(new vmk::CViewport(0, 0, 400, 300, 300));
    for (const Case &c : cases) {
        viewport->SetViewPoint(c.view, vmk::CBox3({0, 0, 0}, {1, 1, 1}));
        EXPECT_LT(viewport->MainCamera()->Direction().DistanceTo(c.direction), 1e-9) << c.view;
    }
}

TEST(CameraTest, ChangesCarryViewAndProjectionFlagsAndTheViewportsAspect)
{
    vmk::CRefPtr<vmk::CViewport> viewport(new vmk::CViewport(0, 0, 400, 200, 200));
    vmk::CCamera *camera = viewport->MainCamera();
    EXPECT_DOUBLE_EQ(camera->AspectRatio(), 2.0);
    CountingObserver observer;
    camera->Attach(&observer);
    camera->SetPosition({1, 2, 3});
    camera->SetOrthoWindowHeight(42.0);
    viewport->SetRect(0, 0, 300, 300, 300);
    viewport->SetRect(0, 0, 300, 300, 300); // unchanged: no news
    // Three entries for four calls: the position changes the view, the ortho height and the first
    // resize change the projection, and the repeated rectangle reports nothing. The aspect goes
    // from 400 / 200 = 2 to 300 / 300 = 1.
    EXPECT_EQ(observer.m_flags,
              (std::vector<unsigned>{vmk::CCamera::eViewChanged, vmk::CCamera::eProjectionChanged,
                                     vmk::CCamera::eProjectionChanged}));
    EXPECT_DOUBLE_EQ(camera->AspectRatio(), 1.0);
    EXPECT_DOUBLE_EQ(camera->GetOrthoWindowHeight(), 42.0);
    // Locals are destroyed in reverse order, so the observer goes before the camera. Detaching it
    // keeps the camera from holding a pointer to a dead object.
    camera->Detach(&observer);
}

TEST(CameraTest, PivotKeepsDistanceToPivotClampsPitchAndNotifiesOnce)
{
    vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
    camera->SetPosition({0, -10, 0});
    camera->SetDirection({0, 1, 0});
    CountingObserver observer;
    camera->Attach(&observer);

    const vmk::CVec3 pivot(0, 0, 0);
    camera->PivotAroundPoint(0.5, 0.3, pivot);
    // Pivoting changes both position and direction, yet observers must hear of it once, when the
    // two agree again.
    EXPECT_EQ(observer.m_count, 1);
    EXPECT_NEAR(camera->Position().DistanceTo(pivot), 10.0, 1e-9);
    EXPECT_NEAR(camera->GetPitchAngle(), 0.3, 1e-9);
    // Still looking at the pivot.
    const vmk::CVec3 toPivot = (pivot - camera->Position()).Normalized();
    EXPECT_NEAR(toPivot.Dot(camera->Direction()), 1.0, 1e-9);

    // Adding 5.0 to a pitch of 0.3 would go far past a quarter turn. The pitch is held below pi /
    // 2, so the up vector keeps a positive z and the view does not flip.
    camera->PivotAroundPoint(0.0, 5.0, pivot);
    EXPECT_LT(camera->GetPitchAngle(), 3.14159265 / 2);
    EXPECT_GT(camera->UpDirection().z, 0.0);
    camera->Detach(&observer);
}

TEST(CameraTest, RotateInWorldBaseTurnsPositionAndDirectionAboutTheCentre)
{
    vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
    camera->SetPosition({10, 0, 0});
    camera->SetDirection({-1, 0, 0});
    camera->RotateInWorldBase(3.14159265358979 / 2, {0, 0, 1}, {0, 0, 0});
    // A quarter turn about z takes (10, 0, 0) to (0, 10, 0) and direction (-1, 0, 0) to (0, -1,
    // 0), so the camera still faces the centre.
    EXPECT_LT(camera->Position().DistanceTo({0, 10, 0}), 1e-9);
    EXPECT_LT(camera->Direction().DistanceTo({0, -1, 0}), 1e-9);
}

TEST(CameraTest, TrackingTurnsTheCameraToItsTargetOnlyWhileOn)
{
    vmk::CRefPtr<vmk::CGroupNode> group(new vmk::CGroupNode);
    group->SetTransform(vmk::CMatrix4f::Translation({10, 0, 0}));
    vmk::CRefPtr<vmk::CVectorText2D> marker(
        new vmk::CVectorText2D({0, 5, 0}, {0, 0, 0}, L"here", "", 12.0f, vmk::CColor()));
    group->AddChild(marker.get());

    vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
    camera->SetPosition({0, 0, 0});
    camera->SetDirection({0, 1, 0});
    camera->SetFacingTarget(marker.get());
    // Setting a target is not enough: with tracking off, this call must leave the direction alone.
    camera->ApplyTracking();
    EXPECT_EQ(camera->Direction(), vmk::CVec3(0, 1, 0));

    camera->SetAutoTracking(true, 2);
    camera->ApplyTracking();
    // The marker's own (0, 5, 0) is shifted by its group to (10, 5, 0). Aiming at the local point
    // would leave the camera looking along y.
    EXPECT_LT(camera->Direction().DistanceTo(vmk::CVec3(10, 5, 0).Normalized()), 1e-6);
}

TEST(CameraTest, InvalidValuesAreRefused)
{
    vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
    const vmk::CVec3 direction = camera->Direction();
    // A zero vector cannot be normalised, so the previous direction must survive.
    camera->SetDirection({0, 0, 0});
    EXPECT_EQ(camera->Direction(), direction);
    camera->SetOrthoWindowHeight(-3);
    EXPECT_GT(camera->GetOrthoWindowHeight(), 0.0);
    camera->SetFieldOfView(500);
    // The check sets just an upper bound, so both clamping the angle and keeping the old one would
    // satisfy it.
    EXPECT_LE(camera->FieldOfView(), 170.0);
}

} // namespace
