// "CreatePolyPath": draws a walk path with the mouse on the horizontal plane 0.1 m above the
// walk-path window's floor height. Each left press fixes a vertex (with Shift, at an offset
// typed in a dialog), Ctrl + left press takes the last one back, a rubber vertex follows the
// pointer, and a right press hands a path of two or more vertices to the window and ends the
// command. Escape ends it without a path.
#pragma once

#include "DLXWalkPathBaseCommand.h"

#include <CRefPtr.h>
#include <values/CVec3.h>

#include <optional>
#include <vector>

class DLXSimpleSceneObject;

class DLXCreatePolylineWalkPathCommand : public DLXWalkPathBaseCommand
{
public:
    static constexpr int kDrawPathButton = 65;

    DLXCreatePolylineWalkPathCommand();
    ~DLXCreatePolylineWalkPathCommand() override;

    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    void OnCancel() override;

    // The fixed vertices, then the rubber vertex while the pointer has moved since the last one.
    const std::vector<vmk::CVec3f> &pathPoints() const { return m_points; }
    DLXSimpleSceneObject *rubberNode() const { return m_rubberNode.get(); }
    // 0: no path begun; 1: drawing.
    int step() const { return GetStep(); }
    // Where the pointer meets the drawing plane; nothing for a ray parallel to it or one that
    // meets it behind the eye.
    std::optional<vmk::CVec3f> pathPoint(int x, int y) const;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onRightPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    bool insideViewport(const vmk::CMouseEventArgs &args) const;
    void undoLastVertex();
    void fixVertex(const vmk::CVec3f &point);
    void clearSketch();
    void updateRubberLine();

    std::vector<vmk::CVec3f> m_points;
    bool m_hasRubberVertex = false;
    vmk::CRefPtr<DLXSimpleSceneObject> m_rubberNode;
};
