// "CreatePolyline": each left press fixes a vertex of an open red polyline, a rubber vertex
// follows the pointer, and a right press stores what was drawn (two vertices at least).
#pragma once

#include "DLXRedLinesBaseCommand.h"
#include "DLXSimpleSceneObject.h"

#include <CRefPtr.h>

#include <vector>

class DLXCreatePolylineCommand : public DLXRedLinesBaseCommand
{
public:
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    void OnCancel() override { clearSketch(); }

    const std::vector<vmk::CVec3f> &points() const { return m_points; }

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;
    // The red-line tool bar's button the command unchecks when it ends.
    virtual int toolButton() const { return 49; }

    // Shows the points as the line being drawn.
    void updateRubberLine();
    // Stores the points as a new red-line.
    void commitRedline();
    // Removes the line being drawn and forgets the points.
    void clearSketch();

    std::vector<vmk::CVec3f> m_points;

private:
    // Whether the last point follows the pointer rather than a press.
    bool m_rubberVertex = false;
    vmk::CRefPtr<DLXSimpleSceneObject> m_rubberNode;
};
