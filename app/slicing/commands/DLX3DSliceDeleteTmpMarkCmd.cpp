/*
 * Deletes marks with two clicks. The first stores the press point and adds a rubber rectangle to
 * the scene root, moves resize it, and the second removes it, collects the root's children inside
 * and takes them out through the edit window or straight from the root. The step counter tells the
 * two clicks apart. The search runs twice, by picking and by screen anchors, and both passes feed
 * one list without duplicates.
 */
#include "DLX3DSliceDeleteTmpMarkCmd.h"

#include "DLX3DSliceEditWnd.h"
#include "DLXCommandRegistration.h"
#include "DLXSWBatchNode.h"
#include "DLXSliceTools.h"

#include <CGroupNode.h>
#include <CScene.h>
#include <CScreenNode.h>
#include <CViewer.h>
#include <CViewport.h>

#include <algorithm>

namespace {

constexpr int kDeleteCursor = 35;

bool anchorInRectangle(const vmk::CViewport &viewport, const vmk::CScreenNode &node, int left,
                       int top, int right, int bottom)
{
    double x = 0, y = 0, depth = 0;
    // The conversion comes first because the comparisons read the coordinates it fills. The edges
    // count as inside: with left 10 and right 50, an anchor at x 50 is held.
    return viewport.WorldToScreen(vmk::CVec3(node.Anchor()), x, y, depth) && x >= left &&
           x <= right && y >= top && y <= bottom;
}

// A mark drawn only on screen (a label, a height mark) lies in the rectangle by its anchors.
bool screenMarkInRectangle(const vmk::CViewport &viewport, vmk::CSceneNode &mark, int left,
                           int top, int right, int bottom)
{
    if (const auto *screen = dynamic_cast<const vmk::CScreenNode *>(&mark))
        return anchorInRectangle(viewport, *screen, left, top, right, bottom);
    const auto *group = dynamic_cast<const vmk::CGroupNode *>(&mark);
    if (!group)
        return false;
    // One anchor inside is enough to take the whole group. Only direct children are looked at, so
    // a screen node nested deeper does not count.
    for (int i = 0; i < group->NumChildren(); ++i)
        if (const auto *screen = dynamic_cast<const vmk::CScreenNode *>(group->GetChild(i)))
            if (anchorInRectangle(viewport, *screen, left, top, right, bottom))
                return true;
    return false;
}

} // namespace

DLX_REGISTER_COMMAND(DLX3DSliceDeleteTmpMarkCmd, L"SliceDeleteTmp", 3);

bool DLX3DSliceModelNodeFilter::excludes(const vmk::CSceneNode &node) const
{
    return dynamic_cast<const DLXSWBatchNode *>(&node) != nullptr;
}

DLX3DSliceDeleteTmpMarkCmd::DLX3DSliceDeleteTmpMarkCmd()
    : DLX3DSliceRedlineBaseCmd(SliceToolDelete)
{}

DLX3DSliceDeleteTmpMarkCmd::~DLX3DSliceDeleteTmpMarkCmd() = default;

vmk::EnCommandResult DLX3DSliceDeleteTmpMarkCmd::OnDeactivate(bool ending)
{
    setCursorKind(29);
    uncheckTool(SliceToolDelete);
    const vmk::EnCommandResult result = DLX3DSliceRedlineBaseCmd::OnDeactivate(ending);
    // A selection broken off after its first click still has its rectangle in the scene, so it is
    // taken out here too.
    removeRubberRect();
    return result;
}

void DLX3DSliceDeleteTmpMarkCmd::removeRubberRect()
{
    // Without a scene there is nothing to detach from, but the reference is dropped all the same:
    // the first click creates a rectangle only when none is held.
    if (m_rubberRect && Scene())
        Scene()->GetRootNode()->RemoveChild(m_rubberRect.get());
    m_rubberRect = nullptr;
}

vmk::EnCommandResult DLX3DSliceDeleteTmpMarkCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (GetStep() == 1 && m_rubberRect) {
        // The press point is kept in the mouse event's coordinates and the rectangle takes local
        // ones, so both corners are converted on each move.
        double px = 0, py = 0, x = 0, y = 0;
        ActiveViewport()->ScreenToLocal(m_pressX, m_pressY, px, py);
        ActiveViewport()->ScreenToLocal(args.X(), args.Y(), x, y);
        m_rubberRect->Update(vmk::CVec2f(float(px), float(py)), vmk::CVec2f(float(x), float(y)));
        Scene()->SetTempDirty(true);
    }
    setCursorKind(kDeleteCursor);
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLX3DSliceDeleteTmpMarkCmd::onLeftButtonDown(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args.X(), args.Y()))
        return vmk::eCmdContinue;
    if (GetStep() == 0) {
        m_pressX = args.X();
        m_pressY = args.Y();
        if (!m_rubberRect) {
            m_rubberRect = new vmk::CRubberRect;
            m_rubberRect->SetTempNodeType(1);
            Scene()->GetRootNode()->AddChild(m_rubberRect.get());
        }
        GotoNextStep();
        return vmk::eCmdContinue;
    }
    if (GetStep() != 1)
        return vmk::eCmdContinue;
    // The rectangle is itself a child of the root, so it goes before the root is searched for
    // marks.
    removeRubberRect();
    // The list is complete before the first removal, so taking children out cannot upset the walk
    // over the root. The edit window is asked first, so that a filed group leaves through it and
    // not behind its back.
    for (const RectangleMark &mark : marksInRectangle(args.X(), args.Y())) {
        if (editWindow() && editWindow()->hasMarkNode(mark.node))
            editWindow()->removeMarkNode(mark.node);
        else if (mark.group)
            Scene()->GetRootNode()->RemoveChild(mark.node);
    }
    Scene()->SetDirty();
    GotoFirstStep();
    return vmk::eCmdContinue;
}

std::vector<DLX3DSliceDeleteTmpMarkCmd::RectangleMark>
DLX3DSliceDeleteTmpMarkCmd::marksInRectangle(int x, int y)
{
    const DLX3DSliceModelNodeFilter marksOnly;
    std::vector<vmk::CSceneNode *> picked;
    // The corner with the larger x first, whichever way the band was dragged.
    if (x >= m_pressX)
        Viewer()->PickObject(x, y, m_pressX, m_pressY, picked, &marksOnly);
    else
        Viewer()->PickObject(m_pressX, m_pressY, x, y, picked, &marksOnly);
    vmk::CGroupNode *root = Scene()->GetRootNode();
    std::vector<RectangleMark> marks;
    // Marks of other views are hidden, and what is not shown is not deleted.
    const auto addMark = [&marks](vmk::CSceneNode *mark, bool group) {
        // One mark can turn up several times: two picked parts of a measuring group lead to the
        // same root child, and the anchor pass may meet it again. The first entry stands.
        const bool known = std::any_of(marks.begin(), marks.end(),
                                       [mark](const RectangleMark &m) { return m.node == mark; });
        if (mark->IsVisible() && !known)
            marks.push_back({mark, group});
    };
    for (vmk::CSceneNode *node : picked) {
        vmk::CSceneNode *mark = node;
        // Climbs from the picked part to the root's child above it. If the pointer moved, the part
        // lay inside a group. A node that does not hang under this root is dropped.
        while (mark->GetParent() && mark->GetParent() != root)
            mark = mark->GetParent();
        if (mark->GetParent() == root)
            addMark(mark, mark != node);
    }
    // A press at (300, 80) and a second click at (120, 200) give left 120, right 300, top 80 and
    // bottom 200.
    const int left = std::min(x, m_pressX), right = std::max(x, m_pressX);
    const int top = std::min(y, m_pressY), bottom = std::max(y, m_pressY);
    for (int i = 0; i < root->NumChildren(); ++i) {
        vmk::CSceneNode *child = root->GetChild(i);
        // A match that is no screen node itself can only have come through a group's child, hence
        // the flag.
        if (screenMarkInRectangle(*ActiveViewport(), *child, left, top, right, bottom))
            addMark(child, dynamic_cast<const vmk::CScreenNode *>(child) == nullptr);
    }
    return marks;
}
