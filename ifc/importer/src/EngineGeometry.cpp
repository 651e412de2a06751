/*
 * Finds the engine library already in the process through the address of one of its own functions,
 * then looks the enumeration up in it.
 */
#include "EngineGeometry.h"

#include <dlfcn.h>

namespace EngineGeometry {

EnumerateFn enumeration()
{
    // Runs on the first call only; a null result is kept too.
    static const EnumerateFn bound = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void *>(&Stepweave_CloseHandle), &info) || !info.dli_fname)
            return EnumerateFn(nullptr);
        void *library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return EnumerateFn(nullptr);
        const auto found = reinterpret_cast<EnumerateFn>(dlsym(library, "EnumIfcObjects4"));
        // The engine stays loaded: the importer links it.
        dlclose(library);
        return found;
    }();
    return bound;
}

} // namespace EngineGeometry
