// Drives a view's auto-scroll without waiting: one tick of its timer, told apart from the
// view's other timers by the 150 ms interval it runs at when scrolling by items.
#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimerEvent>

// False when the auto-scroll timer is not running.
inline bool autoScrollTick(QObject &view)
{
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&view);
    for (const auto &timer : timers) {
        if (timer.interval == 150) {
            QTimerEvent tick(timer.timerId);
            QApplication::sendEvent(&view, &tick);
            return true;
        }
    }
    return false;
}
