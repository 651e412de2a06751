/*
 * Removes measure marks by click or by dragged rectangle. Step 0 waits for a press and step 1
 * lasts until the release: the press stores the start corner and creates the rectangle, moves
 * stretch it, and the release picks, deletes through the viewer manager and returns to step 0.
 * setCommandData must supply the manager beforehand; without one the filter accepts no mark.
 */
#include "DLXMeasureDeleteCmd.h"

#include "DLXCommandRegistration.h"
#include "DLXMeasureNodeFilter.h"
#include "DLXViewerManager.h"

#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>
#include <CVisualNode.h>

#include <set>
#include <vector>

DLX_REGISTER_COMMAND(DLXMeasureDeleteCmd, L"MeasureDelete", 3);

namespace {

constexpr int kMeasureDeleteButton = 118;
constexpr int kMeasureDeleteCursor = 35, kMeasureArrowCursor = 29;

} // namespace

void DLXMeasureDeleteCmd::setCommandData(void *data)
{
    m_viewerManager = static_cast<DLXViewerManager *>(data);
}

void DLXMeasureDeleteCmd::OnActivate(bool first)
{
    setCursorShape(kMeasureDeleteCursor);
    notifyCommandState(kMeasureDeleteButton, true);
    DLXUICommand::OnActivate(first);
}

vmk::EnCommandResult DLXMeasureDeleteCmd::OnDeactivate(bool ending)
{
    if (m_rubberRect.exists()) {
        m_rubberRect.remove();
        if (vmk::CScene *scene = Scene())
            scene->SetDirty();
    }
    setCursorShape(kMeasureArrowCursor);
    notifyCommandState(kMeasureDeleteButton, false);
    return DLXUICommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXMeasureDeleteCmd::onLeftPress(const vmk::CMouseEventArgs &args)
{
    // A press outside the viewport leaves the command at step 0, so its release deletes nothing.
    if (GetStep() != 0 || !ActiveViewport()->ContainsPt(args.X(), args.Y()))
        return vmk::eCmdContinue;
    m_pressX = args.X();
    m_pressY = args.Y();
    if (!m_rubberRect.exists())
        m_rubberRect.create(Viewer(), true);
    GotoNextStep();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXMeasureDeleteCmd::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (GetStep() == 1 && m_rubberRect.stretch(m_pressX, m_pressY, args.X(), args.Y())) {
        m_rubberRect.setVisible(true);
        Scene()->SetTempDirty(true);
    }
    setCursorShape(kMeasureDeleteCursor);
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXMeasureDeleteCmd::onLeftRelease(const vmk::CMouseEventArgs &args)
{
    if (GetStep() != 1)
        return vmk::eCmdContinue;
    m_rubberRect.remove();
    removeMarksAt(args.X(), args.Y());
    Scene()->SetDirty();
    GotoFirstStep();
    return vmk::eCmdContinue;
}

// A click takes the one mark the pick returns; a rectangle, whatever its direction, every mark
// wholly inside it.
void DLXMeasureDeleteCmd::removeMarksAt(int x, int y)
{
    const DLXMeasureNodeFilter marksOnly(m_viewerManager);
    vmk::CViewer *viewer = Viewer();
    // Exact equality decides: a pointer released one pixel off counts as a rectangle.
    if (x == m_pressX && y == m_pressY) {
        vmk::CVec3 hit;
        if (const vmk::CVisualNode *node = viewer->PickObject(x, y, hit, &marksOnly, 1))
            m_viewerManager->removeMarkupResultById(node->Tag().GetObjID());
        return;
    }
    std::vector<vmk::CSceneNode *> nodes;
    // The corner with the larger x goes first in both calls: a drag from 100 to 300 and one from
    // 300 to 100 both pass 300 first, which keeps the direction from mattering.
    if (x > m_pressX)
        viewer->PickObject(x, y, m_pressX, m_pressY, nodes, &marksOnly);
    else
        viewer->PickObject(m_pressX, m_pressY, x, y, nodes, &marksOnly);
    // Ids are gathered before the first removal, so no node is read after its mark is gone, and
    // the set has a mark with several nodes removed once.
    std::set<quint64> ids;
    for (const vmk::CSceneNode *node : nodes)
        ids.insert(node->Tag().GetObjID());
    for (const quint64 id : ids)
        m_viewerManager->removeMarkupResultById(id);
}
