// "Pan" and "Rotate" are one command over two navigation bases of the viewer: a left drag
// navigates through the base, a Ctrl+left drag selects by rectangle, a click without moving
// selects at the press point. The right button ends the command at once.
#pragma once

#include "DLXModelViewerUI.h"
#include "DLXRubberRectangle.h"
#include "DLXSelectionGestures.h"

#include <CMouseEventArgs.h>
#include <CScene.h>
#include <CViewer.h>
#include <VirtualKeys.h>

#include <QCoreApplication>
#include <QString>

#include <optional>

// What tells the two commands apart: tool button, prompt and the cursor of a navigating drag.
struct DLXNavigateSelectTraits
{
    int commandType;
    // Looked up in the "DLXNavigateSelectCommand" translation context. Only the pointer is copied,
    // so the text must outlive the command.
    const char *prompt;
    int navigationCursor;
};

// A left press is only recorded; what follows decides its meaning. Ctrl at the press makes the
// drag a rectangle, any other move with the left button held hands the drag to NavigationBase, and
// a release without a move selects at the point. Messages, cursors and selection go through m_view
// and are skipped while it is null; navigation does not depend on it.
template<class NavigationBase>
class DLXNavigateSelectCommand : public NavigationBase
{
public:
    explicit DLXNavigateSelectCommand(const DLXNavigateSelectTraits &traits)
        : m_traits(traits)
    {}

    // data must point to a DLXModelViewerUI or be null: the cast from void checks nothing.
    bool Initial(int type, void *data) override
    {
        m_view = static_cast<DLXModelViewerUI *>(data);
        return NavigationBase::Initial(type, data);
    }

    void OnActivate(bool first) override
    {
        NavigationBase::OnActivate(first);
        if (m_view) {
            QString prompt = QCoreApplication::translate("DLXNavigateSelectCommand", m_traits.prompt);
            m_view->showSectorMessage(2, &prompt);
            m_view->notifyCommandState(m_traits.commandType, true);
            m_view->setCursorShape(29);
        }
        // Created on the first activation only; later ones reuse the rectangle, which OnDeactivate
        // hides but does not remove.
        if (first)
            m_rubberRect.create(this->Viewer());
    }

    vmk::EnCommandResult OnDeactivate(bool ending) override
    {
        if (m_view) {
            m_view->notifyCommandState(m_traits.commandType, false);
            m_view->clearSectorMessage(2);
            m_rubberRect.setVisible(false);
            this->Scene()->SetDirty();
            m_view->setCursorShape(29);
        }
        return NavigationBase::OnDeactivate(ending);
    }

    // Changes the cursor only. Whether a drag draws a rectangle was settled at the press, so Ctrl
    // pressed or let go during it makes no difference to that.
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override
    {
        if (args.Key() == vmk::VK_CONTROL_KEY)
            setCursor(args.EventType() == vmk::eKeyDown ? 17 : 29);
        return vmk::eCmdContinue;
    }

    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override
    {
        switch (args.EventType()) {
        case vmk::eMousePress:
            if (args.IsLeftButtonDown()) {
                m_pressX = args.X();
                m_pressY = args.Y();
                m_pressPending = true;
                m_pressEvent = args;
                m_rubberBandShown = false;
                m_ctrlRubberBand = args.IsCtrlDown();
            }
            return args.IsRightButtonDown() ? vmk::eCmdFinish : vmk::eCmdContinue;
        case vmk::eMouseMove:
            return mouseMove(args);
        case vmk::eMouseRelease:
            // On a release the left-button flag is taken as the button let go.
            return args.IsLeftButtonDown() ? leftRelease(args) : vmk::eCmdContinue;
        case vmk::eMouseWheel:
            return NavigationBase::OnMouseEvent(args);
        default:
            return vmk::eCmdContinue;
        }
    }

private:
    void setCursor(int kind)
    {
        if (m_view)
            m_view->setCursorShape(kind);
    }

    vmk::EnCommandResult mouseMove(const vmk::CMouseEventArgs &args)
    {
        if (m_view) {
            QString position = QStringLiteral("%1,%2").arg(args.X()).arg(args.Y());
            m_view->showStatusMessage(&position);
        }
        if (!args.IsLeftButtonDown()) {
            setCursor(29);
            return vmk::eCmdContinue;
        }
        if (m_ctrlRubberBand) {
            m_rubberBandShown = true;
            vmk::CViewer *viewer = this->Viewer();
            // Stretching and showing happen under one lock; a path that left before UnlockAll()
            // would keep the viewer locked.
            viewer->LockAll();
            m_rubberRect.stretch(m_pressX, m_pressY, args.X(), args.Y());
            m_rubberRect.setVisible(true);
            this->Scene()->SetDirty();
            viewer->UnlockAll();
            setCursor(17);
            return vmk::eCmdContinue;
        }
        setCursor(m_traits.navigationCursor);
        // The press reaches the navigation only once the pointer moves: a click selects.
        if (m_pressPending && m_pressEvent) {
            // The stored event carries the press position, so navigation starts from there and not
            // from the first move; clearing the flag gives NavigationBase one press per drag.
            NavigationBase::OnMouseEvent(*m_pressEvent);
            m_pressPending = false;
        }
        m_navigated = true;
        return NavigationBase::OnMouseEvent(args);
    }

    // Sorts the gesture by the flags the moves left: rectangle, navigation or click. The selection
    // is given Ctrl as it stands at the release, not at the press, so a Ctrl drag ended with Ctrl
    // up still selects by rectangle but passes false.
    vmk::EnCommandResult leftRelease(const vmk::CMouseEventArgs &args)
    {
        if (m_view) {
            if (m_rubberBandShown) {
                m_gestures.selectInRect(m_view, m_pressX, m_pressY, args.X(), args.Y(),
                                        args.IsCtrlDown());
                if (!args.IsCtrlDown())
                    setCursor(29);
            } else if (m_navigated) {
                setCursor(29);
            } else {
                m_gestures.selectAtPoint(m_view, m_pressX, m_pressY, args.IsCtrlDown());
            }
        }
        m_rubberRect.setVisible(false);
        this->Scene()->SetDirty();
        m_navigated = false;
        m_ctrlRubberBand = false;
        m_pressPending = false;
        // NavigationBase gets the release after a click or a rectangle too, although no press was
        // passed on to it.
        return NavigationBase::OnMouseEvent(args);
    }

    DLXNavigateSelectTraits m_traits;
    DLXModelViewerUI *m_view = nullptr;
    DLXRubberRectangle m_rubberRect;
    DLXSelectionGestures m_gestures;
    int m_pressX = 0;
    int m_pressY = 0;
    std::optional<vmk::CMouseEventArgs> m_pressEvent;
    bool m_pressPending = false;
    bool m_ctrlRubberBand = false;
    // Reset by the next left press, not by the release like the other flags.
    bool m_rubberBandShown = false;
    bool m_navigated = false;
};
