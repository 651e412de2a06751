// Base of the slice viewer's mark-up and measuring commands: the edit window they report to
// (prompt, tool buttons, marks) and the drawing plane facing the camera on which their points
// lie.
#pragma once

#include "DLX3DSliceUICommand.h"

#include <values/CVec3.h>

#include <QString>

class DLX3DSliceEditWnd;

class DLX3DSliceRedlineBaseCmd : public DLX3DSliceUICommand
{
public:
    explicit DLX3DSliceRedlineBaseCmd(int toolId = -1)
        : m_toolId(toolId)
    {}

    // Takes the edit window before activation, so that the first prompt reaches it.
    bool Initial(int type, void *data) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    void OnFinish() override;
    void OnCancel() override;
    // The edit window passes itself.
    void setCommandData(void *data) override;

    DLX3DSliceEditWnd *editWindow() const { return m_editWindow; }
    const vmk::CVec3f &planePoint() const { return m_planePoint; }
    const vmk::CVec3f &planeNormal() const { return m_planeNormal; }

protected:
    void showPrompt(const QString &text);
    void uncheckTool(int id);
    // The plane faces the camera at the nearest corner of the scene's box (at most 10000
    // ahead) when the box lies in front of the camera, else it passes through the eye.
    void computeDrawingPlane();
    // Moves the drawing plane toward the camera's far side.
    void offsetDrawingPlane(float distance) { m_planePoint += m_planeNormal * distance; }
    // Where the pick ray meets the plane; a ray parallel to it leaves `point` as it was.
    void screenToDrawingPlane(int x, int y, const vmk::CVec3f &planePoint,
                              const vmk::CVec3f &planeNormal, vmk::CVec3f &point) const;
    void screenToDrawingPlane(int x, int y, vmk::CVec3f &point) const
    {
        screenToDrawingPlane(x, y, m_planePoint, m_planeNormal, point);
    }
    // The point snapped onto the element under the pointer and laid onto the drawing plane
    // (the plane point when nothing snaps); the cursor shows the snap kind, which is answered.
    int snapToDrawingPlane(int x, int y, vmk::CVec3f &point);
    // Whether a screen point lies in the viewer's active viewport.
    bool insideViewport(int x, int y) const;

private:
    DLX3DSliceEditWnd *m_editWindow = nullptr;
    vmk::CVec3f m_planePoint;
    vmk::CVec3f m_planeNormal;
    int m_toolId;
};
