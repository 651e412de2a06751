// Reading the viewer commands' positional parameters.
#pragma once

#include "DLXCustomUIEvent.h"

#include <vector>

// The object a pointer parameter carries; null when the parameter is missing or 0.
template<typename T>
T *pointerAt(const std::vector<quint64> &params, std::size_t index)
{
    return index < params.size() ? busObject<T>(params[index]) : nullptr;
}

// A plain value parameter; fallback when the parameter is missing.
inline quint64 valueAt(const std::vector<quint64> &params, std::size_t index, quint64 fallback = 0)
{
    return index < params.size() ? params[index] : fallback;
}
