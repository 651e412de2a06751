// The quantity windows' pictures: the resource's picture when the resources hold one, else
// drawn here at its expected size.
#pragma once

#include <QIcon>

// "ExportExcel.png" of the tool-bar icon folder: a green sheet with a white cross.
QIcon exportExcelIcon();
