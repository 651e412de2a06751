/*
 * Places a vertical clip plane in two stages, an axis point on the ground and then an angle about
 * it. At step 0 a left press finds the axis and a free slot and opens the angle dialog. A typed
 * angle sets the plane at once; mode 0 leads to step 1, where moves turn the plane and the next
 * press confirms it. m_slot and m_axisPoint carry the first press's result to the later handlers,
 * and both routes end by turning the camera with showPlaneView.
 */
#include "DLXCreateVertPlaneCommand.h"

#include "DLXClipPlaneManager.h"
#include "DLXCommandRegistration.h"
#include "DLXModelViewerUI.h"
#include "DLXVertPlaneInputWindow.h"

#include <CCamera.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QCoreApplication>

#include <cmath>

DLX_REGISTER_COMMAND(DLXCreateVertPlaneCommand, L"CreateVertPlane", 3);

namespace {

struct VertPlaneTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXCreateVertPlaneCommand)
};

// Within a millimetre of the axis a ground point gives the plane no direction.
constexpr double kAxisTolerance = 1.0;

// Turns the direction a quarter turn counter-clockwise seen from above, so (1, 0, 0) gives (0, 1,
// 0). The plane then contains the direction, and the zero z keeps it vertical. The direction must
// not have zero length.
vmk::CVec3f normalAlong(const vmk::CVec3f &direction)
{
    const vmk::CVec3f u = direction.Normalized();
    return vmk::CVec3f(-u.y, u.x, 0);
}

} // namespace

DLXCreateVertPlaneCommand::DLXCreateVertPlaneCommand()
    : DLXClipPlaneCommand(98)
{}

void DLXCreateVertPlaneCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    if (!first)
        return;
    promptForAxis();
    if (view())
        view()->setStandardView(0);
}

void DLXCreateVertPlaneCommand::promptForAxis()
{
    showSectorMessage(
        2, VertPlaneTexts::tr("Click left button to set the rotation axis of clip plane."));
}

bool DLXCreateVertPlaneCommand::pickGroundPoint(int x, int y, vmk::CVec3f &point) const
{
    vmk::CVec3 nearPoint, farPoint;
    ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3 ray = farPoint - nearPoint;
    const vmk::CVec3 up(0, 0, 1);
    // A ray parallel to the ground never meets it, and the division below would be by almost zero.
    if (std::abs(ray.Dot(up)) < 1e-6)
        return false;
    // With the axis at z 0, a near point at z 100 and a far point at z -900, t is -100 / -1000 =
    // 0.1, a tenth of the way along the ray.
    const double t = -(nearPoint - vmk::CVec3(m_axisPoint)).Dot(up) / ray.Dot(up);
    point = vmk::CVec3f(nearPoint + ray * t);
    return true;
}

bool DLXCreateVertPlaneCommand::turnPlaneToPointer(int x, int y, vmk::CVec3f &normal)
{
    vmk::CVec3f ground;
    // The distance is tested only after a successful pick, since ground holds no result otherwise.
    // On false the plane keeps its last position.
    if (!pickGroundPoint(x, y, ground) || (ground - m_axisPoint).Length() < kAxisTolerance)
        return false;
    normal = normalAlong(ground - m_axisPoint);
    clipPlanes()->setPlane(m_slot, normal, m_axisPoint);
    return true;
}

vmk::EnCommandResult DLXCreateVertPlaneCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    if (GetStep() >= 1) {
        vmk::CVec3f normal;
        // A press that gives no direction leaves step 1 running, so the user can press again.
        if (!turnPlaneToPointer(args.X(), args.Y(), normal))
            return vmk::eCmdContinue;
        showPlaneView(normal);
        GotoFirstStep();
        return vmk::eCmdHandled;
    }
    // pickGroundPoint measures from the axis point's height, so the reset makes this pick at z 0
    // whatever the previous axis was.
    m_axisPoint = vmk::CVec3f(0, 0, 0);
    vmk::CVec3f ground;
    if (!pickGroundPoint(args.X(), args.Y(), ground))
        return vmk::eCmdContinue;
    m_axisPoint = ground;
    // A negative slot means none is free: the press ends before the dialog and the step stays 0.
    m_slot = clipPlanes()->firstFreeSlot();
    if (m_slot < 0)
        return vmk::eCmdHandled;
    showSectorMessage(2, VertPlaneTexts::tr("Set the angle of vertical clip plane."));
    DLXVertPlaneInputWindow dialog;
    if (!dialog.runWithMode(1)) {
        GotoFirstStep();
        promptForAxis();
        return vmk::eCmdContinue;
    }
    // No plane is set yet; the first usable move or press at step 1 does that.
    if (dialog.mode() == 0) {
        showSectorMessage(2,
                          VertPlaneTexts::tr(
                              "Move mouse to rotate the clip plane,click left button to confirm."));
        GotoNextStep();
        return vmk::eCmdContinue;
    }
    // An angle of 90 gives theta = pi / 2, the direction (0, 1, 0) and so the normal (-1, 0, 0).
    const double theta = dialog.value() / 360.0 * 2 * M_PI;
    const vmk::CVec3f normal =
        normalAlong(vmk::CVec3f(float(std::cos(theta)), float(std::sin(theta)), 0));
    clipPlanes()->setPlane(m_slot, normal, m_axisPoint);
    showPlaneView(normal);
    GotoFirstStep();
    return vmk::eCmdHandled;
}

vmk::EnCommandResult DLXCreateVertPlaneCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    vmk::CVec3f normal;
    if (GetStep() == 1)
        turnPlaneToPointer(args.X(), args.Y(), normal);
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXCreateVertPlaneCommand::onRightPress(const vmk::CMouseEventArgs &)
{
    // Only a plane being turned is dropped. Its slot is emptied and the command returns to step 0,
    // ready for a new axis.
    if (GetStep() != 1)
        return vmk::eCmdHandled;
    clipPlanes()->removePlane(m_slot);
    GotoFirstStep();
    return vmk::eCmdContinue;
}

// From 45 degrees beside the normal, far enough for the model's diagonal to fill 30 degrees.
void DLXCreateVertPlaneCommand::showPlaneView(const vmk::CVec3f &normal)
{
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    const vmk::CBox3f box = Scene()->GetSafeBoundingBox();
    const vmk::CVec3 centre(box.Center());
    const double diagonal = (box.max - box.min).Length();
    const double alpha = -0.7853975;
    // Turns the normal by -45 degrees about z: (1, 0, 0) becomes about (0.707, -0.707, 0). The
    // camera stands back from the centre against this direction and looks along it.
    const vmk::CVec3 d(normal.x * std::cos(alpha) - normal.y * std::sin(alpha),
                       normal.x * std::sin(alpha) + normal.y * std::cos(alpha), normal.z);
    // Half the diagonal over the tangent of half the 30 degrees: a diagonal of 1000 gives 500 /
    // 0.268, about 1866.
    const double distance = 0.5 * diagonal / std::tan(0.2617994);
    vmk::CCamera *camera = ActiveCamera();
    camera->SetPosition(centre - d * distance);
    camera->SetDirection(d);
    camera->SetUpDirection(vmk::CVec3(0, 0, 1));
    viewer->SetDirty();
    viewer->UnlockAll();
}
