#include "DLXJobInputGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

const char kJobWindow[] = "dlxJobWindow";

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

DLXJobInputGuard::DLXJobInputGuard(QWidget *jobWindow)
    : m_jobWindow(jobWindow)
{
    jobWindow->installEventFilter(this);
}

DLXJobInputGuard::~DLXJobInputGuard()
{
    setActive(false);
}

void DLXJobInputGuard::setActive(bool active)
{
    if (active == m_active || !qApp)
        return;
    m_active = active;
    if (active)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void DLXJobInputGuard::markAsJobWindow(QWidget *window)
{
    window->setProperty(kJobWindow, true);
}

bool DLXJobInputGuard::passes(QObject *watched) const
{
    QObject *object = watched;
    // Input reaches a top-level widget's native window first.
    if (auto *window = qobject_cast<QWindow *>(watched)) {
        object = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window)
                object = top;
        }
    }
    for (QObject *o = object; o; o = o->parent()) {
        if (o == m_jobWindow || o->property(kJobWindow).toBool())
            return true;
    }
    return false;
}

bool DLXJobInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_jobWindow &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        setActive(event->type() == QEvent::Show);
        return false;
    }
    const bool closeByUser = event->type() == QEvent::Close && event->spontaneous();
    if ((isUserInput(event->type()) || closeByUser) && !passes(watched)) {
        event->ignore();
        return true;
    }
    return false;
}
