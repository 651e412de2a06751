/*
 * Wraps the texture widget in a menu and turns its signal into the result the opener reads.
 */
#include "DLXTextureMenu.h"

#include "DLXPickerForm.h"
#include "DLXTextureWidget.h"

DLXTextureMenu::DLXTextureMenu(quint64 currentTextureId, quint64 defaultTextureId,
                               bool showDefault, DLXProject *project, QWidget *parent)
    : QMenu(parent)
    , textureId(currentTextureId)
    , m_widget(new DLXTextureWidget(currentTextureId, defaultTextureId, showDefault, project, this))
{
    embedInPickerMenu(this, m_widget);
    connect(m_widget, &DLXTextureWidget::signalTextureChanged, this,
            &DLXTextureMenu::slotTextureChanged);
}

void DLXTextureMenu::slotTextureChanged(quint64 picked)
{
    // The result is stored before close(), since closing ends exec() and the opener reads it right
    // afterwards.
    isTextureChanged = true;
    textureId = picked;
    close();
}
