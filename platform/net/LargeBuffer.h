// Memory for messages of hundreds of megabytes: where the system offers large pages, a buffer
// asks for them before it is first written, since filling it page by page costs more than
// copying the bytes (a fault every 4 KB).
#pragma once

#include <cstddef>

namespace CorvaneNet {

constexpr std::size_t LargeBufferSize = std::size_t(16) << 20;

// Call on memory not yet written; a buffer below LargeBufferSize is left as it is.
void adviseLargeBuffer(void *data, std::size_t size);

} // namespace CorvaneNet
