/*
 * Adds a visibility signal, raising on show and closing on Escape to a dock widget.
 */
#include "DLXCustomDockWidget.h"

#include "DLXCloseOnEscape.h"

#include <QCloseEvent>

DLXCustomDockWidget::DLXCustomDockWidget(const QString &title, QWidget *parent)
    : QDockWidget(title, parent)
{}

void DLXCustomDockWidget::setVisible(bool visible)
{
    QDockWidget::setVisible(visible);
    if (visible)
        raise();
    // Sent on every call, even when nothing changed, and a close also signals from closeEvent, so
    // receivers must tolerate repeated values.
    emit sigVisibility(visible);
}

void DLXCustomDockWidget::closeEvent(QCloseEvent *event)
{
    emit sigVisibility(false);
    QDockWidget::closeEvent(event);
}

void DLXCustomDockWidget::keyPressEvent(QKeyEvent *event)
{
    if (!closeWindowOnEscape(this, event))
        QDockWidget::keyPressEvent(event);
}
