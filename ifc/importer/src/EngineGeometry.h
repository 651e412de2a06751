// The engine's geometry enumeration, bound by name at run time: an engine build without it
// still loads documents, only without geometry.
#pragma once

#include <stepweave/Stepweave.h>

#include <cstdint>

namespace EngineGeometry {

using ObjectFn = void (*)(int32_t instanceId, StepweaveHandle entity, int32_t typeCode,
                          int32_t storey, intptr_t bytesOrKey, int32_t size, const double *bounds,
                          const double *matrix, void *user);
using SharedFn = void (*)(int32_t key, const uint8_t *bytes, int32_t size, const double *bounds,
                          void *user);
using EnumerateFn = int (*)(StepweaveHandle document, ObjectFn objectFn, SharedFn sharedFn,
                            void *user);

// EnumIfcObjects4 of the loaded engine, null when it has none.
EnumerateFn enumeration();

} // namespace EngineGeometry
