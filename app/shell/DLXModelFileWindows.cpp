/*
 * Keeps the registered windows in one function-local static. Its functions are empty until a
 * registration, and calling an empty std::function throws, so callers test them first.
 */
#include "DLXModelFileWindows.h"

namespace {

DLXModelFileWindows &registeredWindows()
{
    static DLXModelFileWindows windows;
    return windows;
}

} // namespace

void registerModelFileWindows(DLXModelFileWindows windows)
{
    registeredWindows() = std::move(windows);
}

const DLXModelFileWindows &modelFileWindows()
{
    return registeredWindows();
}
