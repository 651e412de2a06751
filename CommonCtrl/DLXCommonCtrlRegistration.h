// Makes the viewer's tool bars, the viewpoint window and the walk path window known to the UI
// component factory; the program calls it once at start-up.
#pragma once

enum DLXCommonCtrlComponentKind : int {
    AdvancedFeaturesToolBarKind = 5,
    RedLinesToolBarKind = 6,
    ViewPointManageWindowKind = 8,
    MeasureToolBarKind = 9, // the advanced features tool bar, as the model browser asks for it
    ViewToolBarKind = 10,
    WalkPathCtrlWndKind = 12,
    BuildingEditToolBarKind = 15,
    CaptureFlagToolBarKind = 17,
};

void registerCommonCtrlUIFactories();
