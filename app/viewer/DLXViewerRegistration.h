// Makes the viewer core's UI components known to the UI component factory; the program calls
// it once at start-up.
#pragma once

// Component kinds of the viewer core.
enum DLXViewerComponentKind : int { ModelViewerUIKind = 11, AxisToolBarKind = 14 };

void registerViewerUIFactories();
