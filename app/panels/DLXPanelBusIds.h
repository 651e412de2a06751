// The UI bus commands the element panels send and receive.
#pragma once

namespace panelbus {
enum Id : int {
    SelectEdos = 290,         // params: EDO ids added to the 3D view's selection
    ClearSelection = 292,     // no params
    ZoomToEdo = 362,          // params: EDO ids; the view zooms to the first
    RecordAccessoryView = 366, // params: accessory id
    ClearFloorFilter = 279,   // params: floor map address
    LoadFloors = 281,         // params: floor map address
    ClearModelFileFilter = 284, // params: model-file map address
    LoadModelFiles = 286,     // params: floor-to-model-file map, model-file map addresses
    RefreshView = 266,        // no params
    SystemFilter = 277,       // params: checked system ids
    ReloadFilterFromIds = 768, // params: floor vector address, specialty vector address
    ReloadFilterFromParameters = 772,
    SelectionChanged = 1024,  // params: the selected EDO ids
    CheckFloorsInTree = 4357, // params: floor map address
    CheckModelFilesInTree = 4358, // params: model-file map address
};
} // namespace panelbus
