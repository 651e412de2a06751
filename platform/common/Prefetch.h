#pragma once

#include <cstddef>

namespace vmk {

// Asks the processor to load the cache line that holds `address`, ahead of its use: a walk over
// nodes that lie apart in memory loads the next ones while it works on one.
inline void Prefetch(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Loads the cache lines of an object of type T (its own members; those of a derived type not).
template<typename T>
void PrefetchObject(const T *object)
{
    constexpr std::size_t kLine = 64;
    for (std::size_t offset = 0; offset < sizeof(T); offset += kLine)
        Prefetch(reinterpret_cast<const char *>(object) + offset);
}

} // namespace vmk
