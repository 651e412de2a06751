// "Define3DSlice": the user frames part of the model in the main 3D view, sets the depth (in a
// dialog or by dragging the far plane's marker) and the slice manager cuts the framed element
// nodes; bus 4608 then opens the edit window. Started with the slice manager as its data; it
// ends at once without one or without model data. The main camera is orthographic meanwhile
// (2305) and comes back as it was when the command ends.
#pragma once

#include "DLXClipPlaneNode.h"
#include "DLXUICommand.h"

#include <CRefPtr.h>
#include <values/CVec3.h>

#include <QPoint>

#include <array>
#include <vector>

class DLX3DSliceManager;
class DLXSimpleSceneObject;
class DLXSWBatchNode;

class DLX3DSliceCommand : public DLXUICommand
{
public:
    enum : int { DefineSliceType = 129, SliceDefinitionState = 2305, OpenSliceEdit = 4608 };
    // The least depth of a slice: the far plane keeps this far behind the near plane.
    static constexpr double kMinimumDepth = 1.0;
    // Frames narrower or lower than this many pixels are no frame.
    static constexpr int kMinimumFramePixels = 3;

    DLX3DSliceCommand();
    ~DLX3DSliceCommand() override;

    void setCommandData(void *data) override;
    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

    DLX3DSliceManager *sliceManager() const { return m_manager; }
    // The frame corners on the near plane, in the box's winding; empty before a frame.
    const std::vector<vmk::CVec3> &framePoints() const { return m_framePoints; }
    const vmk::CVec3 &nearPoint() const { return m_nearPoint; }
    const vmk::CVec3 &farPoint() const { return m_farPoint; }
    DLXClipPlaneNode *farMarker() const { return m_farMarker.get(); }

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onLeftRelease(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    struct SavedCamera
    {
        vmk::CVec3 direction, up, position;
        double fieldOfView = 45;
        double orthoHeight = 0;
    };

    bool canSlice() const;
    void refuseWithoutModel();
    void computeDepthRange();
    vmk::CVec3 screenToPlane(int x, int y, const vmk::CVec3 &point, const vmk::CVec3 &normal) const;
    void updateFrame(const QPoint &pointer);
    void updateFrameOutline(const std::vector<vmk::CVec3> &corners);
    vmk::EnCommandResult completeFrame();
    void setClipPlane(int slot, const vmk::CVec3 &normal, double offset);
    void setFarPoint(const vmk::CVec3 &farPoint);
    // Clip plane 5 through the far point, facing the near plane.
    void placeFarPlane();
    // Keeps the solid element meshes among what the frame crosses; false when it crosses nothing.
    bool collectSliceNodes();
    void showFarMarker();
    vmk::EnCommandResult askDepth();
    void generateSlice();
    void clearSliceDefinition();
    void dropDefinition();
    void restart();
    void dragFarPlane(const QPoint &pointer);
    // The scene changed: the view draws it again at the next turn of the event loop, the depth
    // dialog's own loop included.
    void redraw();
    void sendBus(int commandId, std::vector<quint64> params = {});

    DLX3DSliceManager *m_manager = nullptr;
    SavedCamera m_savedCamera;
    vmk::CVec3 m_viewDir{0, 0, -1};
    vmk::CVec3 m_eyePoint;
    vmk::CVec3 m_nearPoint;
    vmk::CVec3 m_farPoint;
    QPoint m_firstCorner;
    QPoint m_lastCorner;
    std::vector<vmk::CVec3> m_frameCorners; // as drawn, before the winding is settled
    std::vector<vmk::CVec3> m_framePoints;
    vmk::CRefPtr<DLXSimpleSceneObject> m_frameOutline;
    vmk::CRefPtr<DLXClipPlaneNode> m_farMarker;
    std::array<bool, 6> m_clipPlaneSet{};
    // Held by reference: a node the view drops meanwhile is skipped, never touched dangling.
    std::vector<vmk::CRefPtr<DLXSWBatchNode>> m_sliceNodes;
    QPoint m_dragPoint{-1, -1};
    bool m_draggingMarker = false;
    bool m_dragActive = false;
    quint64 m_activation = 0;
};
