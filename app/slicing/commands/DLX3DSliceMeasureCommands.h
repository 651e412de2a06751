// "SliceMeasureDist" and "SliceMeasureAngle": points snapped onto the cut elements and laid on
// the drawing plane; while measuring, a line, a cross at each end and the value follow the
// pointer; each finished measurement is filed with the edit window as one group (two crosses,
// the line and the text) of the current view.
#pragma once

#include "DLX3DSliceRedlineBaseCmd.h"
#include "DLXSimpleSceneObject.h"

#include <CGroupNode.h>
#include <CRefPtr.h>
#include <CVectorGraphics2D.h>
#include <CVectorText2D.h>

#include <vector>

class DLX3DSliceMeasureBaseCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    explicit DLX3DSliceMeasureBaseCmd(int toolId);
    ~DLX3DSliceMeasureBaseCmd() override;

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

    const std::vector<vmk::CVec3f> &points() const { return m_points; }
    // The value the measurement in progress shows.
    QString currentText() const;

protected:
    vmk::EnCommandResult onRightButtonDown(const vmk::CMouseEventArgs &) override
    {
        return vmk::eCmdFinish;
    }
    // The first point of a measurement, at a click inside the viewport.
    void startMeasurement(int x, int y, const QString &nextPrompt);
    // The last point follows the pointer: appended while fewer than `count` points are held.
    void followPointer(int x, int y, std::size_t count);
    // The line through the points, created when there is none.
    void showMeasureLine();
    // The value text at `anchor`, created when there is none.
    void showMeasureText(const QString &text, const vmk::CVec3f &anchor);
    void showEndMarker(const vmk::CVec3f &point);
    // Files the measurement with the edit window and begins the next one.
    void finishMeasurement();
    void clearTemporaryNodes();
    // The world size of the snap distance (5 pixels) at a point.
    float snapDistanceAt(const vmk::CVec3f &point) const;

    std::vector<vmk::CVec3f> m_points;

private:
    vmk::CRefPtr<vmk::CGroupNode> createResultGroup() const;
    void addTemporaryNode(vmk::CSceneNode *node);

    vmk::CRefPtr<DLXSimpleSceneObject> m_lineNode;
    vmk::CRefPtr<vmk::CVectorGraphics2D> m_endMarker;
    vmk::CRefPtr<vmk::CVectorGraphics2D> m_startMarker;
    vmk::CRefPtr<vmk::CVectorText2D> m_textNode;
};

class DLX3DSliceMeasureDistCmd : public DLX3DSliceMeasureBaseCmd
{
public:
    DLX3DSliceMeasureDistCmd();

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
};

// A click whose arm (from the axis point) is shorter than the snap distance is ignored: a zero
// arm has no direction to measure from.
class DLX3DSliceMeasureAngleCmd : public DLX3DSliceMeasureBaseCmd
{
public:
    DLX3DSliceMeasureAngleCmd();

    void OnActivate(bool starting) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
};
