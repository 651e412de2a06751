#pragma once

#include <CGroupNode.h>

namespace scenesamples {

constexpr int kGridBodyTriangles = 30;

// n x n upright prisms one unit apart, of 20 shapes shared between them.
void addBodyGrid(vmk::CGroupNode &target, int n);

} // namespace scenesamples
