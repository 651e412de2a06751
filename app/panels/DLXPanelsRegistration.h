// Makes the element panels' UI components known to the UI component factory; the program calls
// it once at start-up.
#pragma once

#include "DLXEdoAccessWidget.h"
#include "DLXUIFactory.h"

enum DLXPanelsComponentKind : int { EdoAccessWidgetKind = 20 };

// Makes the EDO accessory panel from (parent widget, dispatcher).
class DLXEdoAccessWidgetFactory : public DLXUIComponentFactory<DLXEdoAccessWidget>
{
};

void registerPanelsUIFactories();
