// The display options every grid layout file gives its view: sizing and moving of sections, tree
// lines, selection, copy and paste, editors, grid lines and colour, and the frame.
#pragma once

class CorvaneTableView;
class XKQCustomGridSetting;

void applyGridDisplayOptions(CorvaneTableView &view, const XKQCustomGridSetting &setting);
