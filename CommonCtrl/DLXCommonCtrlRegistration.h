// Makes the viewpoint and walk path windows known to the UI component factory; the program calls it once at
// start-up.
#pragma once

enum DLXCommonCtrlComponentKind : int { ViewPointManageWindowKind = 8, WalkPathCtrlWndKind = 12 };

void registerCommonCtrlUIFactories();
