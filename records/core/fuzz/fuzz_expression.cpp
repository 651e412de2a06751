// Fuzz target: expression and filter texts.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinputs::expressionText(data, size);
    return 0;
}
