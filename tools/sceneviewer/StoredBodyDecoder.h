#pragma once

#include <CRefPtr.h>
#include <objects/CGeometry.h>

#include <cstddef>
#include <cstdint>

namespace sceneviewer {

// Turns one stored body of a package geo file (a 32-bit kind and its fields) into a geometry
// object: polyhedra (kind 0) and native geometry streams (kind 5). Other kinds, and bodies
// whose counts do not fit in their bytes, give null.
vmk::CRefPtr<vmk::CGeometry> decodeStoredBody(const std::uint8_t *data, std::size_t size);

} // namespace sceneviewer
