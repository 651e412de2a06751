#include "DLXViewerRegistration.h"

#include "DLXModelViewerUI.h"
#include "DLXUIFactory.h"

void registerViewerUIFactories()
{
    registerUIFactory(ModelViewerUIKind, new DLXUIComponentFactory<DLXModelViewerUI>);
}
