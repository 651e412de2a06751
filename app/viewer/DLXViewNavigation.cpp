/*
 * Turns screen points into camera moves by way of the active viewport's projections. A pan needs
 * one screen depth for the whole move: the model's under the pointer, or one on the centre ray
 * over empty space. With it both screen points become world points, and the camera shifts by their
 * difference. The wheel zoom looks for a target in three steps, the picked model, the far side of
 * the scene's box, then the middle depth, and takes the step back if it leads too far from the
 * box.
 */
#include "DLXViewNavigation.h"

#include <CCamera.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <cmath>

namespace {

// Dot products smaller than this count as zero, so that nothing is divided by them.
constexpr double kViewNavigationEpsilon = 1.1920929e-7;
// Two notches forward give 0.92^-2 = 1.18, so 0.846 of the distance is left; one notch back gives
// 0.92, so the distance grows 1.087 times.
constexpr double kWheelZoomFactor = 0.92;

} // namespace

bool firstHitUnder(vmk::CViewer &viewer, int x, int y, vmk::CVec3 &point)
{
    point = vmk::CVec3();
    const std::vector<vmk::RaySceneQueryResult> hits =
        viewer.PickObjectEX(x, y, false, 0, nullptr, 1);
    if (hits.empty())
        return false;
    point = hits.front().point;
    return true;
}

double emptySpaceDepth(vmk::CViewer &viewer)
{
    vmk::CViewport *viewport = viewer.ActiveViewport();
    double sx = 0, sy = 0, depth = 0.5;
    viewport->LocalToScreen(viewport->Width() / 2.0, viewport->Height() / 2.0, sx, sy);
    vmk::CVec3 nearPoint, farPoint;
    viewport->ScreenToRay(sx, sy, nearPoint, farPoint);
    const vmk::CVec3 d = viewer.ActiveCamera()->Direction();
    // How far the three-quarter point lies in front of the near point, measured along the view
    // direction: with near at 1 and far at 101 on the axis the point is at 76 and a is 75. The
    // division by d.Dot(d) below keeps this right when d is not of unit length: for length 2 the
    // product is 150, 150 / 4 = 37.5, and d * 37.5 is again 75 long.
    double a = d.Dot(nearPoint * 0.25 + farPoint * 0.75) - d.Dot(nearPoint);
    if (std::abs(a) >= kViewNavigationEpsilon) {
        const double b = d.Dot(d);
        if (std::abs(b) < kViewNavigationEpsilon)
            return 0.5;
        a /= b;
    }
    viewport->WorldToScreen(nearPoint + d * a, sx, sy, depth);
    return depth;
}

double panDepthAt(vmk::CViewer &viewer, int x, int y)
{
    vmk::CVec3 hit;
    double sx = 0, sy = 0, depth = 0;
    // A hit that cannot be projected to the screen is treated like empty space.
    if (firstHitUnder(viewer, x, y, hit) &&
        viewer.ActiveViewport()->WorldToScreen(hit, sx, sy, depth))
        return depth;
    return emptySpaceDepth(viewer);
}

void panCamera(vmk::CViewer &viewer, int fromX, int fromY, int toX, int toY, double depth)
{
    vmk::CViewport *viewport = viewer.ActiveViewport();
    const vmk::CVec3 from = viewport->ScreenToWorld(fromX, fromY, depth);
    const vmk::CVec3 to = viewport->ScreenToWorld(toX, toY, depth);
    vmk::CCamera *camera = viewer.ActiveCamera();
    // The camera goes against the drag, so the model follows the pointer: a drag of +2 along world
    // x moves the camera by -2.
    camera->SetPosition(camera->Position() - (to - from));
}

bool farBoxFaceHit(vmk::CViewer &viewer, int x, int y, vmk::CVec3 &point)
{
    const vmk::CBox3 box(viewer.Scene()->GetBoundingBox());
    if (box.IsEmpty())
        return false;
    const vmk::CVec3 d = viewer.ActiveCamera()->Direction();
    vmk::CVec3 nearPoint, farPoint;
    viewer.ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3 u = (farPoint - nearPoint).Normalized();
    double best = -1.0;
    const vmk::CVec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const vmk::CVec3 &n : axes) {
        // Faces seen edge-on cannot be the far side, so their axis is left out.
        if (std::abs(d.Dot(n)) <= 1e-5)
            continue;
        // The face the ray leaves through.
        const vmk::CVec3 q = d.Dot(n) > 0 ? box.max : box.min;
        // Distance along the ray to the face's plane: for a box from 0 to 10 in z, a near point at
        // z = -5 and a ray along +z, t = (10 + 5) / 1 = 15, which is z = 10.
        double t = n.Dot(q) - n.Dot(nearPoint);
        if (std::abs(t) >= kViewNavigationEpsilon) {
            if (std::abs(n.Dot(u)) < kViewNavigationEpsilon)
                continue;
            t /= n.Dot(u);
        }
        // The nearest of these planes wins, because a ray inside the box is outside once it
        // crosses the first: of 15 and 9, 9 is kept.
        if (best < 0 || best > t)
            best = t;
    }
    // Still -1 when each axis was skipped; the point is then left as the caller passed it.
    if (best <= 0)
        return false;
    point = nearPoint + u * best;
    return true;
}

void wheelZoomAt(vmk::CViewer &viewer, int x, int y, double notches)
{
    const vmk::CBox3 box(viewer.Scene()->GetBoundingBox());
    if (box.IsEmpty())
        return;
    vmk::CCamera *camera = viewer.ActiveCamera();
    // Everything a zoom step changes, to undo a step that goes too far: an orthographic view
    // zooms by its window height, not by its position.
    const vmk::CVec3 saved = camera->Position();
    const double savedFocus = camera->FocusDistance();
    const double savedOrthoHeight = camera->GetOrthoWindowHeight();
    const vmk::CVec3 centre = box.Center();
    // A box of 3 x 4 x 12 has the diagonal 13 and so the limit 13000.
    const double limit = 1000.0 * (box.max - box.min).Length();
    if ((saved - centre).Length() >= limit + 0.001)
        return; // too far away to zoom
    vmk::CVec3 target;
    if (!firstHitUnder(viewer, x, y, target) && !farBoxFaceHit(viewer, x, y, target))
        target = viewer.ActiveViewport()->ScreenToWorld(x, y, 0.5);
    // A forward notch brings the camera to 0.92 of its distance (the viewport divides by the
    // factor).
    viewer.ActiveViewport()->ZoomToPoint(target, std::pow(kWheelZoomFactor, -notches));
    // The position, the focus distance and the window height go back together; restoring the
    // position alone would leave an orthographic view zoomed.
    if ((camera->Position() - centre).Length() > limit - 0.001) {
        camera->SetPosition(saved);
        camera->SetFocusDistance(savedFocus);
        camera->SetOrthoWindowHeight(savedOrthoHeight);
    }
    viewer.SetDirty();
}
