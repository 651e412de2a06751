#pragma once

// Helpers of the C edge: every exported call runs its body through guarded(), so no C++
// exception crosses the interface, and resolves handles through these checks.

#include "Entity.h"
#include "LastError.h"
#include "TextUtil.h"
#include "iKAT.h"

#include <StringConvert.h>

#include <exception>

namespace ikat {

inline void reportException(const std::exception &error)
{
    setLastError(IKAT_ERR_INVALID_ARGUMENT, vmk::Utf8ToUtf16(error.what()));
}

template<class R, class F>
R guarded(R failure, F &&body) noexcept
{
    try {
        return body();
    } catch (const std::exception &error) {
        reportException(error);
    } catch (...) {
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
    }
    return failure;
}

template<class F>
void guardedVoid(F &&body) noexcept
{
    guarded(0, [&] {
        body();
        return 0;
    });
}

// The entity of the given kind behind a handle; null with error 5 when the handle is null,
// of another kind or of a destroyed entity.
template<class T>
T *required(const _IW_STRUCT *handle)
{
    T *entity = entityAs<T>(handle);
    if (!entity)
        setLastError(IKAT_ERR_INVALID_ARGUMENT);
    return entity;
}

} // namespace ikat
