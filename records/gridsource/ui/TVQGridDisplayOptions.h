// The display options every grid layout file gives its view: sizing and moving of sections, tree
// lines, selection and the fill handle, copy and paste, editors, grid lines and their colour, the
// background, the frame and the headers' gradient.
#pragma once

class CorvaneTableView;
class XKQCustomGridSetting;

void applyGridDisplayOptions(CorvaneTableView &view, const XKQCustomGridSetting &setting);
// The two the record list grids add: header lines in the grid colour, the colour of thick cell
// borders.
void applyGridLineOptions(CorvaneTableView &view, const XKQCustomGridSetting &setting);
