#pragma once

#include <cstdint>
#include <string>

namespace ikat {

// The process-wide last error of the C interface. Only failures set it; successes leave it.
void setLastError(int32_t code, const std::u16string &message);
void setLastError(int32_t code); // with the library's fixed message for the code
// The fixed message of the code followed by the system's text of the errno value (when not 0).
void setLastSystemError(int32_t code, int systemError);

struct ErrorRecord
{
    int32_t code = 0;
    std::u16string message;
};
// The error that the calling thread set last (code 0 when none), whatever other threads set
// since: a caller whose own failure must be the one told sets it again after joining them.
ErrorRecord lastErrorOfThisThread();

// The fixed message of a library error code, empty for codes without one (1000).
std::u16string errorMessage(int32_t code);

} // namespace ikat
