// Makes a shared wrapper that takes over one engine reference; when the wrapper cannot be made
// the reference is given back before the failure goes on.
#pragma once

#include <stepweave/Stepweave.h>

#include <memory>

template<class T>
std::shared_ptr<T> adoptHandle(StepweaveHandle handle)
{
    try {
        return std::make_shared<T>(handle);
    } catch (...) {
        Stepweave_CloseHandle(handle);
        throw;
    }
}
