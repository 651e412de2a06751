#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace vmk {

class CViewer;

// What a viewer sees of the window it was created on (the program's 3D view widget), before
// the window's own handlers: the viewer's widget is kept filling the window; a press or wheel
// turn over the viewer's widget or the window goes to the viewer's overlay elements first, then
// to the window's handler, and to the viewer's commands and navigation when the window leaves
// it; keys reaching the window are noted as held or released, then handed the same way, and
// one that no command runs to goes on to the widgets around the window; when the window loses
// the focus, no key counts as held any more.
class CViewerWindowHook : public QObject
{
public:
    CViewerWindowHook(CViewer *viewer, QWidget *window);
    ~CViewerWindowHook() override;

    // A press or wheel turn over the viewer's widget, handed on as the window's own.
    void HandOn(QMouseEvent *event);
    void HandOn(QWheelEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether an event of the window's, set accepted, was taken by the window's own handler.
    bool passToWindow(QEvent *event);
    // A press or wheel turn in the window's pixels.
    bool mouseEvent(QEvent *event);
    bool keyEvent(QEvent *event);

    CViewer *m_viewer;
    QPointer<QWidget> m_window;
};

} // namespace vmk
