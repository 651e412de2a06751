/*
 * Connects the mark-up commands to their edit window and turns pixels into points on a drawing
 * plane. The window arrives through Initial, and prompts and tool buttons are passed on to it;
 * without a window those calls do nothing. The plane is held as a point and a unit normal, which
 * computeDrawingPlane must set before the conversions that rely on the stored plane are used.
 */
#include "DLX3DSliceRedlineBaseCmd.h"

#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceViewer.h"
#include "DLXElementSnap.h"

#include <CCamera.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <algorithm>
#include <cmath>

namespace {

int sliceSnapCursor(int snapKind)
{
    switch (snapKind) {
    case SnapFacePoint:
        return 34;
    case SnapEdgePoint:
    case SnapIntersectionLine:
        return 33;
    case SnapVertex:
        return 37;
    default:
        return 17;
    }
}

} // namespace

bool DLX3DSliceRedlineBaseCmd::Initial(int type, void *data)
{
    setCommandData(data);
    return DLX3DSliceUICommand::Initial(type, data);
}

vmk::EnCommandResult DLX3DSliceRedlineBaseCmd::OnDeactivate(bool ending)
{
    showPrompt(QString());
    return DLX3DSliceUICommand::OnDeactivate(ending);
}

void DLX3DSliceRedlineBaseCmd::OnFinish()
{
    uncheckTool(m_toolId);
}

void DLX3DSliceRedlineBaseCmd::OnCancel()
{
    uncheckTool(m_toolId);
}

void DLX3DSliceRedlineBaseCmd::setCommandData(void *data)
{
    // A null pointer keeps the window already known. The cast from void is unchecked, so the
    // caller must pass exactly a DLX3DSliceEditWnd pointer.
    if (data)
        m_editWindow = static_cast<DLX3DSliceEditWnd *>(data);
}

void DLX3DSliceRedlineBaseCmd::showPrompt(const QString &text)
{
    if (m_editWindow)
        m_editWindow->slotChangeDesc(text);
}

void DLX3DSliceRedlineBaseCmd::uncheckTool(int id)
{
    // A command without a button has the default number -1 and is passed over.
    if (m_editWindow && id >= 0)
        m_editWindow->setToolChecked(id, false);
}

void DLX3DSliceRedlineBaseCmd::computeDrawingPlane()
{
    const vmk::CCamera *camera = ActiveCamera();
    m_planeNormal = vmk::CVec3f(camera->Direction());
    m_planeNormal.Normalize();
    m_planePoint = vmk::CVec3f(camera->Position());
    const vmk::CBox3f box = Scene()->GetBoundingBox();
    if (box.IsEmpty())
        return;
    float ahead = 10000.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const vmk::CVec3f c = box.Corner(corner);
        // The corner's distance from the eye along the view direction, negative behind it. With
        // the eye at z 100 looking along +z and a box from z 600 to 900, the corners are 500 or
        // 800 ahead and the plane moves to z 600.
        ahead = std::min(ahead, m_planeNormal.Dot(c) - m_planeNormal.Dot(m_planePoint));
    }
    if (ahead > 0)
        m_planePoint += m_planeNormal * ahead;
}

void DLX3DSliceRedlineBaseCmd::screenToDrawingPlane(int x, int y, const vmk::CVec3f &planePoint,
                                                    const vmk::CVec3f &planeNormal,
                                                    vmk::CVec3f &point) const
{
    vmk::CVec3 nearPoint, farPoint;
    ActiveViewport()->PixelToRay(x, y, nearPoint, farPoint);
    const vmk::CVec3f n(nearPoint), along(farPoint - nearPoint);
    const float den = planeNormal.Dot(along);
    if (std::abs(den) < 1e-6f)
        return;
    // Solves for the place along the ray where its distance to the plane is zero. For the plane z
    // = 600, a near point at z 100 and a far point at z 1100, s is 500 / 1000 = 0.5. It is not
    // limited to 0..1, so the point may lie beyond either end.
    const float s = -planeNormal.Dot(n - planePoint) / den;
    point = n + along * s;
}

int DLX3DSliceRedlineBaseCmd::snapToDrawingPlane(int x, int y, vmk::CVec3f &point)
{
    const int kind = sliceViewer() ? sliceViewer()->snapPick(x, y, point) : SnapNone;
    setCursorKind(sliceSnapCursor(kind));
    if (kind == SnapNone) {
        screenToDrawingPlane(x, y, point);
        return SnapNone;
    }
    // Takes out the hit's distance from the plane along the normal, so a hit 30 beyond it moves
    // back by 30. This holds only for a normal of length one.
    point -= m_planeNormal * (m_planeNormal.Dot(point) - m_planeNormal.Dot(m_planePoint));
    return kind;
}

bool DLX3DSliceRedlineBaseCmd::insideViewport(int x, int y) const
{
    return ActiveViewport()->ContainsPt(x, y);
}
