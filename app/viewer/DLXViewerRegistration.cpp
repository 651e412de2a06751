/*
 * Registers one factory object for each viewer component kind, so that components can be made by
 * kind.
 */
#include "DLXViewerRegistration.h"

#include "DLXAxisToolBar.h"
#include "DLXModelViewerUI.h"
#include "DLXUIFactory.h"

void registerViewerUIFactories()
{
    registerUIFactory(ModelViewerUIKind, new DLXUIComponentFactory<DLXModelViewerUI>);
    registerUIFactory(AxisToolBarKind, new DLXUIComponentFactory<DLXAxisToolBar>);
}
