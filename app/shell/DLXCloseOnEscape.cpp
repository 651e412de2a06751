/*
 * Reports the key as taken even if the widget's close event refuses to close.
 */
#include "DLXCloseOnEscape.h"

#include <QKeyEvent>
#include <QWidget>

bool closeWindowOnEscape(QWidget *widget, const QKeyEvent *event)
{
    if (!widget->isWindow() || event->key() != Qt::Key_Escape ||
        event->modifiers() != Qt::NoModifier)
        return false;
    widget->close();
    return true;
}
