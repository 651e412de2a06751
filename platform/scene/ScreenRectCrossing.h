#pragma once

#include <values/CMatrix4.h>

namespace vmk {

class CScreenProjection;
class CVisualNode;

// Whether some triangle, line segment or point of the node's renderables, placed by `world`,
// shows inside the screen rectangle (widget pixels): the test of a crossing rectangle pick.
// Parts behind the camera are left out.
bool ShowsInRect(const CVisualNode &node, const CMatrix4 &world,
                 const CScreenProjection &projection, double left, double top, double right,
                 double bottom);

} // namespace vmk
