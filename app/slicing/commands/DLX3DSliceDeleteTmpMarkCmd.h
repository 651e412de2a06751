// "SliceDeleteTmp": two clicks span a rubber band; the marks inside it go (a measuring group
// or a height mark as a whole). Element nodes are never picked.
#pragma once

#include "DLX3DSliceRedlineBaseCmd.h"

#include <CRefPtr.h>
#include <CRubberRect.h>
#include <CVisualNodeFilter.h>

// Leaves out the element nodes (solid faces and edge lines).
class DLX3DSliceModelNodeFilter : public vmk::CVisualNodeFilter
{
public:
    bool excludes(const vmk::CSceneNode &node) const override;
};

class DLX3DSliceDeleteTmpMarkCmd : public DLX3DSliceRedlineBaseCmd
{
public:
    DLX3DSliceDeleteTmpMarkCmd();
    ~DLX3DSliceDeleteTmpMarkCmd() override;

    vmk::EnCommandResult OnDeactivate(bool ending) override;

protected:
    vmk::EnCommandResult onLeftButtonDown(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    // A child of the scene root the rectangle holds. A group (a measurement, a height mark) goes
    // as a whole, filed as a mark or not; a single node goes only when the edit window has it
    // filed as a mark.
    struct RectangleMark
    {
        vmk::CSceneNode *node;
        bool group;
    };

    void removeRubberRect();
    // The marks the rectangle holds: lines and groups picked by their drawn parts, texts and
    // symbols by their anchors.
    std::vector<RectangleMark> marksInRectangle(int x, int y);

    vmk::CRefPtr<vmk::CRubberRect> m_rubberRect;
    int m_pressX = 0;
    int m_pressY = 0;
};
