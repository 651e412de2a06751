/*
 * Intercepts tool-tip events to show the hovered action's tip.
 */
#include "DLXToolTipMenu.h"

#include <QHelpEvent>
#include <QToolTip>

DLXToolTipMenu::DLXToolTipMenu(QWidget *parent)
    : QMenu(parent)
{}

bool DLXToolTipMenu::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // No action lies under some positions, such as the menu's margins; those events go on to
        // QMenu.
        if (QAction *action = actionAt(help->pos())) {
            QToolTip::showText(help->globalPos(), action->toolTip(), this);
            return true;
        }
    }
    return QMenu::event(event);
}
