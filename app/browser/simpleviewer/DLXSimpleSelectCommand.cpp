/*
 * Runs a two-step state machine over raw mouse events: a left press stores the point and enters
 * step 1, moves tell a drag from a click and redraw the rectangle, and the release picks at the
 * stored point unless it was a drag, then returns to step 0. Picks change the view's selection
 * set, and the viewer, which observes that set, restyles the nodes. Both event handlers replace
 * the base's without calling them, so the base's right-button and Esc hooks are not reached.
 * Without a view, clicks and Esc change nothing.
 */
#include "DLXSimpleSelectCommand.h"

#include "DLXSelectionSet.h"
#include "DLXSimpleViewer.h"

#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>
#include <GObjectFactory.h>
#include <GRegObjInfo.h>
#include <VirtualKeys.h>

#include <cstdlib>
#include <new>

namespace {

// Kind of the command in the factory, beside the program's other selection commands.
constexpr int kSimpleSelectKind = 5;
// A drag needs this many pixels on both axes; less is a click.
constexpr int kDragPixels = 2;

// As every command's creator: no command, not an exception, when memory runs out.
vmk::CCommand *createSimpleSelectCommand()
{
    return new (std::nothrow) DLXSimpleSelectCommand;
}

} // namespace

DLXSimpleSelectCommand::~DLXSimpleSelectCommand()
{
    removeRubberRect();
}

void DLXSimpleSelectCommand::removeRubberRect()
{
    // Makes the call repeatable: a first activation and the destructor both come here, with or
    // without a rectangle.
    if (!m_rubberRect)
        return;
    // The scene may be gone with its viewer already; then the rectangle went with it.
    if (vmk::CGroupNodeBase *parent = m_rubberRect->GetParent())
        parent->RemoveChild(m_rubberRect.get());
    m_rubberRect = nullptr;
}

void DLXSimpleSelectCommand::OnActivate(bool first)
{
    // On a first activation the base resets the step, so a half-finished drag does not carry over.
    DLXSimpleUICommand::OnActivate(first);
    if (!first)
        return;
    // A re-activation replaces the rectangle, so that the scene never keeps an old one.
    removeRubberRect();
    m_rubberRect = new vmk::CRubberRect;
    m_rubberRect->SetVisible(false);
    if (vmk::CScene *scene = Scene())
        scene->GetRootNode()->AddChild(m_rubberRect.get());
}

vmk::EnCommandResult DLXSimpleSelectCommand::OnMouseEvent(const vmk::CMouseEventArgs &args)
{
    switch (args.EventType()) {
    case vmk::eMousePress:
        if (GetStep() == 0 && args.IsLeftButtonDown()) {
            m_pressPoint = QPoint(args.X(), args.Y());
            m_moved = false;
            GotoNextStep();
        }
        break;
    case vmk::eMouseMove:
        if (GetStep() == 1) {
            // Both axes must reach the limit: 50 pixels across and 1 down is still a click. Once
            // set, m_moved holds until the next press, so dragging back to the start does not
            // become a click.
            if (std::abs(args.X() - m_pressPoint.x()) >= kDragPixels &&
                std::abs(args.Y() - m_pressPoint.y()) >= kDragPixels)
                m_moved = true;
            updateRubberRect(QPoint(args.X(), args.Y()));
        }
        break;
    case vmk::eMouseRelease:
        if (GetStep() == 1) {
            if (!m_moved)
                selectAt(m_pressPoint, args);
            if (m_rubberRect)
                m_rubberRect->SetVisible(false);
            if (vmk::CScene *scene = Scene())
                scene->SetDirty();
            GotoFirstStep();
        }
        break;
    default:
        break;
    }
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXSimpleSelectCommand::OnKeyEvent(const vmk::CKeyEventArgs &args)
{
    DLXSelectionSet *selection = view() ? view()->selectionSet() : nullptr;
    if (args.EventType() == vmk::eKeyDown && args.Key() == vmk::VK_ESCAPE_KEY && selection &&
        selection->count() > 0)
        selection->clear();
    return vmk::eCmdContinue;
}

void DLXSimpleSelectCommand::selectAt(const QPoint &point, const vmk::CMouseEventArgs &args)
{
    if (!view())
        return;
    const quint64 id = view()->pickObjectId(point.x(), point.y());
    if (id == 0 || !canSelect(id))
        return;
    DLXSelectionSet *selection = view()->selectionSet();
    // Ctrl makes no difference here: the clicked id alone leaves and the others stay selected.
    if (selection->contains(id)) {
        selection->remove(id);
        return;
    }
    // The id is known to be absent at this point, so the toggle below adds it, with or without the
    // clear.
    if (!args.IsCtrlDown())
        selection->clear();
    selection->toggle(id);
}

bool DLXSimpleSelectCommand::canSelect(quint64) const
{
    return true;
}

void DLXSimpleSelectCommand::updateRubberRect(const QPoint &current)
{
    vmk::CViewer *viewer = Viewer();
    if (!viewer || !m_rubberRect)
        return;
    // No return may come between this and UnlockAll, or the viewer would stay locked.
    viewer->LockAll();
    bool changed = false;
    if (current != m_pressPoint && m_moved) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ActiveViewport()->ScreenToLocal(m_pressPoint.x(), m_pressPoint.y(), x1, y1);
        ActiveViewport()->ScreenToLocal(current.x(), current.y(), x2, y2);
        m_rubberRect->Update(vmk::CVec2f(float(x1), float(y1)), vmk::CVec2f(float(x2), float(y2)));
        changed = true;
    }
    // The rectangle stays hidden until the move counts as a drag; the scene is redrawn just when
    // corners or visibility changed.
    if (m_rubberRect->IsVisible() != m_moved) {
        m_rubberRect->SetVisible(m_moved);
        changed = true;
    }
    if (changed)
        Scene()->SetDirty();
    viewer->UnlockAll();
}

void registerSimpleSelectCommand()
{
    vmk::GRegObjInfo info;
    info.creator = &createSimpleSelectCommand;
    info.name = L"SimpleSelect";
    info.kind = kSimpleSelectKind;
    vmk::CCommand::GetFactory().Register(info.name, info);
}
