// Fuzz target: .TVQ record database files.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinputs::tvqFile(data, size);
    return 0;
}
