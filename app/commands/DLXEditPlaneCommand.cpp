/*
 * Drags one clip plane through the clip plane manager. A press picks a quad and stores its slot,
 * its record and the point hit; each move then shifts that point along the stored normal and hands
 * the manager the new plane; the release clears the slot. The slot doubles as the drag state:
 * while it is negative, moves do nothing.
 */
#include "DLXEditPlaneCommand.h"

#include "DLXClipPlaneManager.h"
#include "DLXCommandRegistration.h"

#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QCoreApplication>

#include <cmath>

DLX_REGISTER_COMMAND(DLXEditPlaneCommand, L"EditPlane", 2);

DLXEditPlaneCommand::DLXEditPlaneCommand()
    : DLXClipPlaneCommand(100)
{}

void DLXEditPlaneCommand::OnActivate(bool first)
{
    DLXUICommand::OnActivate(first);
    setCursorShape(1);
    promptForPlane();
}

void DLXEditPlaneCommand::promptForPlane()
{
    showSectorMessage(2, QCoreApplication::translate("DLXEditPlaneCommand",
                                                     "Press left button to pick up a clip plane."));
}

vmk::EnCommandResult DLXEditPlaneCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    setCursorShape(2);
    const DLXClipPlaneSceneObject *quad = clipPlanes()->pickPlane(args.X(), args.Y(), m_grabPoint);
    // A miss leaves m_pickedSlot negative, so the moves that follow change no plane until a press
    // hits a quad.
    if (!quad)
        return vmk::eCmdContinue;
    showSectorMessage(2, QCoreApplication::translate("DLXEditPlaneCommand",
                                                     "Move mouse to move the picked clip plane."));
    m_pickedSlot = quad->slotIndex();
    m_grabbedPlane = quad->planeRecord();
    Scene()->SetDirty();
    return vmk::eCmdContinue;
}

// The plane follows the pointer along its normal only: the grab point moves to the foot of
// the ray's nearest point on the normal line.
vmk::EnCommandResult DLXEditPlaneCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (m_pickedSlot < 0)
        return vmk::eCmdContinue;
    vmk::CVec3 nearPoint, farPoint;
    ActiveViewport()->PixelToRay(args.X(), args.Y(), nearPoint, farPoint);
    const vmk::CVec3 u = (farPoint - nearPoint).Normalized();
    const vmk::CVec3 grab(m_grabPoint);
    // u has unit length, so k is the distance along the ray to the point nearest the grab point:
    // from (5,0,10) along (0,0,-1) with the grab point at the origin, k is 10 and nearest is
    // (5,0,0).
    double k = u.Dot(grab) - u.Dot(nearPoint);
    if (std::abs(k) >= 1.1920929e-7 && std::abs(u.Dot(u)) >= 1.1920929e-7)
        k /= u.Dot(u);
    const vmk::CVec3 nearest = nearPoint + u * k;
    const vmk::CVec3 n(m_grabbedPlane.normal);
    // Only the part along n counts: in that example n (1,0,0) moves the point by 5 and n (0,0,1)
    // not at all. The distance is right only for a unit normal.
    const vmk::CVec3f moved(grab + n * (nearest - grab).Dot(n));
    clipPlanes()->setPlane(m_pickedSlot, m_grabbedPlane.normal, moved);
    m_grabPoint = moved;
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXEditPlaneCommand::onLeftRelease(const vmk::CMouseEventArgs &)
{
    Scene()->SetDirty();
    m_pickedSlot = -1;
    setCursorShape(1);
    promptForPlane();
    return vmk::eCmdContinue;
}
