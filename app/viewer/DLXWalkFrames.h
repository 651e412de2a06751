// The camera frames of a walk path: 25 a second along each segment at the walking speed, turns
// at the vertices at the turning speed, the eye 1200 above the floor.
#pragma once

#include "DLXModelViewerUI.h"

#include <values/CVec3.h>

#include <vector>

// Vertices in walking order; floorHeight is the floor's height in metres. Without two distinct
// vertices, or without a positive speed, there are no frames. Vertices that repeat the one
// before them are passed over.
std::vector<DLXWalkPoint> walkFrames(const std::vector<vmk::CVec3f> &vertices, double floorHeight,
                                     double linearVelocity, double angularVelocity);
