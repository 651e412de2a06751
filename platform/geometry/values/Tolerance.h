#pragma once

namespace vmk {

// The distance below which two points count as one in the geometry operations (model units).
extern double g_DistEpsilon;

} // namespace vmk
