// The UI bus commands the model browser sends and receives, and its component kinds.
#pragma once

namespace browserbus {

enum Command : int {
    RefreshAppearance = 272, // [EDO ids]: colour and texture shown again
    ZoomAll = 266,            // rebuild the scene from the display state and show everything
    Refresh = 267,            // rebuild the scene and keep the camera
    ContainmentScope = 280,   // colour by the containment display state
    // The model tree adds the chunk of its rows' model file (its live revision) to 281-283.
    ShowElementTypes = 281,   // [address of QHash<floor id, QVector<element type id>>, chunk]
    HideFloors = 282,         // [address of QVector<floor id>, chunk]
    HideElementTypes = 283,   // [address of QHash<floor id, QVector<element type id>>, chunk]
    ComponentScope = 285,     // colour by the component display state
    ShowElements = 286,       // [address of QHash<floor, model file>, of QHash<model file, elements>]
    HideModelFileFloors = 287, // [address of QVector<floor id>, model file id]
    HideElements = 288,       // [address of QHash<model file id, QVector<element id>>]
    SelectEdos = 290,         // [EDO ids]
    ClearSelection = 292,
    ZoomToEdo = 362,          // [EDO id]
    CommandState = 2306,      // [command type, state]: the advanced-features tool bar's checks
    FullScreen = 2307,        // [1 on, anything else off]
    ModelTreeState = 2308,    // [model file selected 0/1, view 0 containment, 1 component, 2 kept]
    RevisionsChanged = 294,   // [address of the removed EDO ids, of the removed axis ids]
    ModelFileImported = 4356, // [model file id]
    ApplyCheckedFloors = 4357, // [address of QHash<floor id, QVector<element type id>>]
    ApplyCheckedElements = 4358 // [address of QHash<model file id, QVector<element id>>]
};

// UI component kinds of the browser, also the sender kinds of their commands.
enum ComponentKind : int {
    NoSender = 0,
    LoaderWindowKind = 1,
    FloorsTreeKind = 2,
    SpecialtyTreeKind = 3,
    AdvancedFeaturesBarKind = 5,
    ViewPointWindowKind = 8,
    ViewBarKind = 10,
    BuildingEditBarKind = 15,
    CaptureFlagBarKind = 17,
    ModelTreeSender = 19
};

} // namespace browserbus
