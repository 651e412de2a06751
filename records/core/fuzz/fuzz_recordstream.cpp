// Fuzz target: record images, field entries and model streams.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinputs::recordStream(data, size);
    return 0;
}
