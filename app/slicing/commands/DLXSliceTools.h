// The edit window's tool buttons, by the number its commands check and uncheck them with.
#pragma once

enum DLXSliceTool : int {
    SliceToolPolyline = 0,
    SliceToolRectangle = 1,
    SliceToolLabel = 2,
    SliceToolMeasureDistance = 3,
    SliceToolMeasureAngle = 4,
    SliceToolMeasureHeight = 5,
    SliceToolDelete = 6,
    SliceToolPan = 7,
    SliceToolRotate = 8,
    SliceToolCount = 9
};
