#include "DLXCommonCtrlRegistration.h"

#include "DLXUIFactory.h"
#include "DLXViewPointManageWindow.h"
#include "DLXWalkPathCtrlWnd.h"

void registerCommonCtrlUIFactories()
{
    registerUIFactory(ViewPointManageWindowKind,
                      new DLXUIComponentFactory<DLXViewPointManageWindow>);
    registerUIFactory(WalkPathCtrlWndKind, new DLXUIComponentFactory<DLXWalkPathCtrlWnd>);
}
