#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

// One notch of the wheel turned down at `point` of `area`, as the window system delivers it: to
// the widget under the pointer, which may take the focus from it (a wheel focus policy) or pass
// it on to its parents.
inline void turnWheelDown(QWidget *area, QPoint point)
{
    QWidget *target = area->childAt(point);
    if (!target)
        target = area;
    const QPoint local = target->mapFrom(area, point);
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}
