/*
 * Hosts the colour widget in a popup menu and stores the colour that its change signal delivers.
 */
#include "DLXColorMenu.h"

#include "DLXColorWidget.h"
#include "DLXPickerForm.h"

DLXColorMenu::DLXColorMenu(const QColor &current, const QColor &defaultColor, bool showDefault,
                           QWidget *parent)
    : QMenu(parent)
    , color(current)
    , m_widget(new DLXColorWidget(current, defaultColor, showDefault, this))
{
    embedInPickerMenu(this, m_widget);
    connect(m_widget, &DLXColorWidget::signalColorChanged, this, &DLXColorMenu::slotColorChanged);
}

void DLXColorMenu::slotColorChanged(QColor picked)
{
    // Both results are set before close(), which ends the opener's exec().
    isColorChanged = true;
    color = picked;
    close();
}
