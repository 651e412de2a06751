// Tells the caller's progress function one step; a pair without function ignores it.
#pragma once

#include <intaker/Intaker.h>

inline void reportProgress(const IntakerProgress &progress, int position, int maximum, int step)
{
    if (progress.function)
        progress.function(progress.context, position, maximum, step, nullptr, nullptr);
}
