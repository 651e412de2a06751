/*
 * Ties each component kind number to a factory for the matching widget class, so that components
 * can be asked for by number. The kinds come from the enum in the header, and a new component
 * needs both an enum value and a registration here.
 */
#include "DLXCommonCtrlRegistration.h"

#include "DLXAdvancedFeaturesToolBar.h"
#include "DLXBuildingEditToolBar.h"
#include "DLXCaptureFlagToolBar.h"
#include "DLXRedLinesToolBar.h"
#include "DLXUIFactory.h"
#include "DLXViewPointManageWindow.h"
#include "DLXViewToolBar.h"
#include "DLXWalkPathCtrlWnd.h"

void registerCommonCtrlUIFactories()
{
    registerUIFactory(AdvancedFeaturesToolBarKind,
                      new DLXUIComponentFactory<DLXAdvancedFeaturesToolBar>);
    // The same class as above under a second kind, with a factory object of its own, so the two
    // registrations share no instance.
    registerUIFactory(MeasureToolBarKind, new DLXUIComponentFactory<DLXAdvancedFeaturesToolBar>);
    registerUIFactory(RedLinesToolBarKind, new DLXUIComponentFactory<DLXRedLinesToolBar>);
    registerUIFactory(ViewPointManageWindowKind,
                      new DLXUIComponentFactory<DLXViewPointManageWindow>);
    registerUIFactory(ViewToolBarKind, new DLXUIComponentFactory<DLXViewToolBar>);
    registerUIFactory(WalkPathCtrlWndKind, new DLXUIComponentFactory<DLXWalkPathCtrlWnd>);
    registerUIFactory(BuildingEditToolBarKind, new DLXUIComponentFactory<DLXBuildingEditToolBar>);
    registerUIFactory(CaptureFlagToolBarKind, new DLXUIComponentFactory<DLXCaptureFlagToolBar>);
}
