// Base of the measuring commands: points picked with snapping, a dashed rubber band that
// follows the pointer, and finished marks (a line, a plus-shaped marker on each point and the
// value text) handed to the viewer manager, which keeps them after the command ends.
// Subclasses decide which points they keep, what they compute and what the rubber band shows.
#pragma once

#include "DLXSimpleSceneObject.h"
#include "DLXUICommand.h"

#include <CColor.h>
#include <CGroupNode.h>
#include <CRefPtr.h>
#include <CVectorText2D.h>

#include <QString>

#include <vector>

class DLXViewerManager;

class DLXBaseMeasureCommand : public DLXUICommand
{
public:
    ~DLXBaseMeasureCommand() override;

    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    void OnFinish() override { abandonMeasurement(); }
    void OnCancel() override { abandonMeasurement(); }
    // The viewer manager that started the command.
    void setCommandData(void *data) override;

    const std::vector<vmk::CVec3f> &points() const { return m_points; }

    // The operations the measuring commands give, in this order; the access changes between
    // them keep that order.
protected:
    // A snapped point of a press, and the point under a moved pointer (snapped or not).
    virtual vmk::EnCommandResult addPoint(const vmk::CVec3f &point) = 0;
    virtual vmk::EnCommandResult movePoint(const vmk::CVec3f &point) = 0;
    // The parts of a mark: the line through the given points (drawn as linePrimitive says),
    // the value text at textPosition, and a marker on each of markedPoints.
    virtual vmk::CRefPtr<DLXSimpleSceneObject>
    createLineNode(const std::vector<vmk::CVec3f> &points) const;
    virtual vmk::CRefPtr<vmk::CVectorText2D> createTextNode() const;
    virtual vmk::CRefPtr<vmk::CGroupNode> createMarkerNode(bool temporary) const;
    virtual vmk::CVec3f textPosition() const = 0;

public:
    // The value in the unit its text shows (0 with too few points), and that text.
    virtual double measuredValue() const = 0;
    virtual QString resultText() const;

protected:
    // Shows the rubber band for the current points (through showRubberBand).
    virtual void updateRubberBand() = 0;

public:
    // The tool button reported with the command's active state.
    virtual int viewerCmdType() const = 0;

protected:
    virtual QString promptText() const;
    // The line through all points: 3 open, 4 closed, 2 separate pairs.
    virtual int linePrimitive() const = 0;
    // The points that get a marker, on the finished mark or on the rubber band.
    virtual std::vector<vmk::CVec3f> markedPoints(bool temporary) const = 0;
    // The distance command also shows its value while the pointer moves.
    virtual bool rubberBandHasText() const { return false; }

    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

    // The snap kind (0: nothing hit) and the point of a screen position.
    int pickMeasurePoint(int x, int y, vmk::CVec3f &point) const;
    // Builds a finished mark of the current points and hands it to the viewer manager.
    void completeMark();
    // Takes the mark of the measurement in progress out of the view.
    void removeCurrentMark();
    void removeRubberBand();
    // The dashed line through linePoints, the markers and (distance only) the value text.
    void showRubberBand(const std::vector<vmk::CVec3f> &linePoints);
    // Takes the click: it replaces the point that follows the pointer, or is appended.
    void takeClick(const vmk::CVec3f &point, std::size_t fixedCount);
    // Removes the rubber band and begins again from the clicked point (step 1).
    void startMeasurement(const vmk::CVec3f &point);
    // The trailing point follows the pointer: replaced when more than fixedCount are held.
    void followPointer(const vmk::CVec3f &point, std::size_t fixedCount);

    // The points the clicks fixed (without the one that follows the pointer) for the rubber
    // band's markers, all points for a finished mark's.
    std::vector<vmk::CVec3f> fixedOrAllPoints(bool temporary) const;

    std::vector<vmk::CVec3f> m_points;

private:
    void abandonMeasurement();
    void setSnapCursor(int snapKind);

    vmk::CRefPtr<vmk::CGroupNode> m_resultNode;
    vmk::CRefPtr<DLXSimpleSceneObject> m_tempLineNode;
    vmk::CRefPtr<vmk::CVectorText2D> m_tempTextNode;
    vmk::CRefPtr<vmk::CGroupNode> m_tempMarkerNode;
    DLXViewerManager *m_viewerManager = nullptr;
    vmk::CColor m_color = vmk::CColor::Orange;
};
