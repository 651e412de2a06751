#include "CViewerWindowHook.h"

#include "CViewer.h"
#include "QtInputArgs.h"

#include <CInputState.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

namespace vmk {

CViewerWindowHook::CViewerWindowHook(CViewer *viewer, QWidget *window)
    : QObject(viewer)
    , m_viewer(viewer)
    , m_window(window)
{
    window->installEventFilter(this);
}

CViewerWindowHook::~CViewerWindowHook()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void CViewerWindowHook::HandOn(QMouseEvent *event)
{
    const QPointF pos = m_viewer->mapTo(m_window, event->localPos().toPoint());
    QMouseEvent copy(event->type(), pos, event->windowPos(), event->screenPos(), event->button(),
                     event->buttons(), event->modifiers(), event->source());
    mouseEvent(&copy);
    event->accept();
}

// Handed on explicitly: Qt passes a synthesized wheel event to no parent.
void CViewerWindowHook::HandOn(QWheelEvent *event)
{
    const QPointF pos = m_viewer->mapTo(m_window, WheelPixel(*event));
    QWheelEvent copy(pos, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                     event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                     event->source());
    mouseEvent(&copy);
    event->accept();
}

bool CViewerWindowHook::passToWindow(QEvent *event)
{
    event->accept();
    // The window's own handler, and not its parents': what it leaves goes to the viewer.
    static_cast<QObject *>(m_window.data())->event(event);
    return event->isAccepted();
}

bool CViewerWindowHook::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
        // Qt composes the viewer's widget into the window's backing store, which a window
        // painted "on screen" bypasses: the view would stay black.
        m_window->setAttribute(Qt::WA_PaintOnScreen, false);
        return false;
    case QEvent::Resize:
        m_viewer->setGeometry(m_window->rect());
        return false;
    case QEvent::FocusOut:
        // Releases of the keys held now go to another window.
        CInputState::ReleaseAllKeys();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        return mouseEvent(event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(event);
    default:
        return false;
    }
}

bool CViewerWindowHook::mouseEvent(QEvent *event)
{
    const bool wheel = event->type() == QEvent::Wheel;
    const QPoint windowPos = wheel ? static_cast<QWheelEvent *>(event)->position().toPoint()
                                   : static_cast<QMouseEvent *>(event)->pos();
    const QPoint pos = m_viewer->mapFrom(m_window, windowPos);
    const CMouseEventArgs args =
        wheel ? WheelArgs(*static_cast<QWheelEvent *>(event), pos)
              : MouseArgs(eMousePress, *static_cast<QMouseEvent *>(event), pos);
    CInputState::SetCursorPos(pos.x(), pos.y());
    if (!m_viewer->OfferToOverlays(args)) {
        // A window handler that hands the event to the viewer must not offer it to the overlay
        // elements a second time.
        QScopedValueRollback<bool> offered(m_viewer->m_overlaysOffered, true);
        if (!passToWindow(event))
            m_viewer->RouteToCommands(args);
    }
    event->accept();
    return true;
}

bool CViewerWindowHook::keyEvent(QEvent *event)
{
    const CKeyEventArgs args = KeyArgs(*static_cast<QKeyEvent *>(event));
    if (passToWindow(event))
        return true;
    const bool toCommand = m_viewer->CommandManager()->GetActiveCommand() != nullptr;
    m_viewer->ProcessEvent(args);
    // A key that neither the window nor a command took goes on to the widgets around the
    // window (a dialog's Escape).
    if (toCommand)
        event->accept();
    else
        event->ignore();
    return true;
}

} // namespace vmk
