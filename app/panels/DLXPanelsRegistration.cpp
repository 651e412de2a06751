/*
 * Registers the accessory panel's factory under its component kind.
 */
#include "DLXPanelsRegistration.h"

void registerPanelsUIFactories()
{
    registerUIFactory(EdoAccessWidgetKind, new DLXEdoAccessWidgetFactory);
}
