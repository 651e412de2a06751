// What the walk-path drawing command needs of the walk-path window that starts it: the height
// to draw at and where a finished path goes. The window passes itself as this interface.
#pragma once

#include <values/CVec3.h>

#include <vector>

class DLXWalkPathDrawing
{
public:
    virtual ~DLXWalkPathDrawing() = default;

    // The floor's top in metres: paths are drawn 0.1 m above it.
    virtual double drawingBaseHeight() const = 0;
    // A finished path of at least two points, in model units.
    virtual void addWalkPath(const std::vector<vmk::CVec3f> &points) = 0;
};
