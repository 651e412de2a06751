// The six cameras of a slice, one per face of its box: front, back, left, right, down and up
// (the order of the view directions the slice manager gives), each orthographic, standing back
// from its face's centre and framing the face with a margin in a viewport of the aspect ratio.
#pragma once

#include <values/CVec3.h>

#include <array>

struct DLXSliceViewCamera
{
    vmk::CVec3f position;
    vmk::CVec3f direction;
    vmk::CVec3f up;
    float fieldOfView = 0.5235988f;
    float orthoHeight = 0;
};

using DLXSliceViewCameras = std::array<DLXSliceViewCamera, 6>;

// Cameras for the box corners c0-c7 and the six view directions; aspect is width over height.
DLXSliceViewCameras sliceViewCameras(const std::array<vmk::CVec3f, 8> &corners,
                                     const std::array<vmk::CVec3f, 6> &directions, double aspect);
