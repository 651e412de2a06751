// Base of the slice viewer's commands (all but the rotate command): the middle button pans at
// the depth of the model under the pointer, the wheel zooms toward it, the right button steps
// back (and ends the command at the first step), Escape cancels. Each button release but the
// middle one of a pan is followed by a move at the same point, and the move's answer is the one
// given, also when the release hook answered "finish".
#pragma once

#include <CCustomCommand.h>
#include <values/CVec3.h>

class DLX3DSliceViewer;
class QAction;

class DLX3DSliceUICommand : public vmk::CCustomCommand
{
public:
    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;
    void OnFinish() override {}
    void OnCancel() override {}
    void OnStepChanged(int, int) override {}

    DLX3DSliceViewer *sliceViewer() const { return m_sliceViewer; }
    void setSliceViewer(DLX3DSliceViewer *viewer) { m_sliceViewer = viewer; }
    void setToolAction(QAction *action) { m_toolAction = action; }
    // The data the command was started with; nothing in the base.
    virtual void setCommandData(void *) {}

protected:
    virtual vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onRightButtonDown(const vmk::CMouseEventArgs &args);
    virtual vmk::EnCommandResult onMiddleButtonDown(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onLeftButtonUp(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onRightButtonUp(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onMiddleButtonUp(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    virtual vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &)
    {
        return vmk::eCmdContinue;
    }
    // Zooms and answers "handled", so that the viewer does not zoom a second time.
    virtual vmk::EnCommandResult onWheel(const vmk::CMouseEventArgs &args);
    virtual vmk::EnCommandResult onCancel();
    virtual vmk::EnCommandResult onKeyDown(const vmk::CKeyEventArgs &) { return vmk::eCmdContinue; }
    virtual vmk::EnCommandResult onKeyUp(const vmk::CKeyEventArgs &) { return vmk::eCmdContinue; }

    // The slice viewer's cursor of the kind, remembered for the end of a pan drag.
    void setCursorKind(int kind);
    int cursorKind() const { return m_cursorKind; }
    bool isDragging() const { return m_dragging; }
    void startPanDrag(const vmk::CMouseEventArgs &args);
    // One pan step when the pointer moved; the answer for a move.
    void continuePanDrag(const vmk::CMouseEventArgs &args);
    // Ends the drag where the last step left the camera; the view is redrawn unless the release
    // is where that step was.
    void endPanDrag(const vmk::CMouseEventArgs &args);
    // The nearest hit under a screen point.
    bool pickFirstHit(int x, int y, vmk::CVec3f &point) const;

    // Off while a red-line shape is drawn: a wheel turn then does nothing, the viewer's own zoom
    // included.
    bool wheelZoomEnabled = true;
    bool middleButtonPan = true;

private:
    vmk::EnCommandResult onButtonUp(const vmk::CMouseEventArgs &args);
    // A move, or the move that follows a release: a pan step or onMouseMove.
    vmk::EnCommandResult followWithMove(const vmk::CMouseEventArgs &args,
                                        vmk::EnCommandResult result);

    DLX3DSliceViewer *m_sliceViewer = nullptr;
    QAction *m_toolAction = nullptr;
    bool m_dragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
    double m_dragDepth = 0.5;
    int m_cursorKind = 29;
};
