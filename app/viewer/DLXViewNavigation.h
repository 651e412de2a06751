// Camera moves that every command of a 3D view shares, whichever view runs it: the pan drag at
// the depth of the model under the pointer, and the wheel zoom toward the point under it.
#pragma once

#include <values/CVec3.h>

namespace vmk {
class CViewer;
}

// The nearest hit under a screen point; (0, 0, 0) and false when nothing is there.
bool firstHitUnder(vmk::CViewer &viewer, int x, int y, vmk::CVec3 &point);
// The screen depth at which a drag over empty space moves the model: three quarters of the way
// along the view's centre ray.
double emptySpaceDepth(vmk::CViewer &viewer);
// The screen depth of the model under the pointer, or emptySpaceDepth over empty space.
double panDepthAt(vmk::CViewer &viewer, int x, int y);
// Moves the camera sideways so that what lay under the first screen point at that depth lies
// under the second.
void panCamera(vmk::CViewer &viewer, int fromX, int fromY, int toX, int toY, double depth);
// Where the pick ray leaves the scene's box through a face that faces away from the camera.
bool farBoxFaceHit(vmk::CViewer &viewer, int x, int y, vmk::CVec3 &point);
// Zooms by the wheel's notches toward the model under the pointer (or the far box face, or the
// middle depth), never beyond 1000 box diagonals from the box centre.
void wheelZoomAt(vmk::CViewer &viewer, int x, int y, double notches);
