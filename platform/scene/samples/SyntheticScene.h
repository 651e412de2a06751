#pragma once

#include <CGroupNode.h>

namespace scenesamples {

constexpr int kGridBodyTriangles = 30;

// n x n upright prisms one unit apart, of 20 shapes shared between them.
void addBodyGrid(vmk::CGroupNode &target, int n);

constexpr int kFloorBodyTriangles = 12;

// A floor of `elements` boxes side by side, each one of `distinctBodies` box meshes of their
// own sizes (every mesh its own vertex buffer), coloured by 20 shared state sets; element i
// is tagged with object id i + 1.
void addFloor(vmk::CGroupNode &target, int elements, int distinctBodies);

} // namespace scenesamples
