#include "LargeBuffer.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace CorvaneNet {

void adviseLargeBuffer(void *data, std::size_t size)
{
#ifdef __linux__
    constexpr std::uintptr_t page = std::uintptr_t(2) << 20;
    if (size < LargeBufferSize)
        return;
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    // Only advice: where it is refused the buffer works as before.
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace CorvaneNet
