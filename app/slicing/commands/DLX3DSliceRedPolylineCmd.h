// "SlicePolyline" and "SliceRectangle": red lines on the drawing plane, filed with the edit
// window as marks of the current view. The polyline's clicks fix points and a right click
// ends it; the rectangle takes two corners.
#pragma once

#include "DLX3DSliceRedlineBaseCmd.h"
#include "DLXSimpleSceneObject.h"

#include <CRefPtr.h>

#include <vector>

class DLX3DSliceRedPolylineCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    DLX3DSliceRedPolylineCmd();
    ~DLX3DSliceRedPolylineCmd() override;

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

    const std::vector<vmk::CVec3f> &points() const { return m_points; }

protected:
    explicit DLX3DSliceRedPolylineCmd(int toolId);

    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

    // The drawing plane of a new shape, behind the nearest corner of the scene.
    void startShapePlane();
    void updatePreview();
    void clearPreview();
    // Hands the red line through the points to the edit window.
    void createRedLineNode();

    std::vector<vmk::CVec3f> m_points;
    int m_firstCornerX = 0;
    int m_firstCornerY = 0;

private:
    vmk::CRefPtr<DLXSimpleSceneObject> m_previewNode;
};

class DLX3DSliceRedRectangleCmd : public DLX3DSliceRedPolylineCmd
{
public:
    DLX3DSliceRedRectangleCmd();

    void OnActivate(bool starting) override;

protected:
    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
};
