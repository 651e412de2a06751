#include "Tolerance.h"

namespace vmk {

double g_DistEpsilon = 1e-6;

} // namespace vmk
