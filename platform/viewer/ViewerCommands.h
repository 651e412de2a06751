#pragma once

namespace vmk {

// Registers the viewer's own commands ("navigate", "pan", "rotate", "Zoom", "ZoomWin",
// "clipPlane") in the command factory, leaving names already registered alone. Safe to call
// more than once.
void RegisterViewerCommands();

} // namespace vmk
