/*
 * Reads the process's current virtual size from procfs and sets that plus the allowance as its
 * RLIMIT_AS, handing back a reason wherever it returns false.
 */
#include "AddressSpaceLimit.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

namespace {

// VmSize of /proc/self/status in bytes; 0 when it cannot be read.
long long addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) != 0)
            continue;
        // The 7 characters of "VmSize:" are skipped and the figure is in kB: 2048 gives 2097152
        // bytes. A number that fails to parse leaves 0, which the caller takes as unreadable.
        std::istringstream fields(line.substr(7));
        long long kilobytes = 0;
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

} // namespace

bool limitAddressSpace(long long extraBytes, std::string *whyNot)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    *whyNot = "the sanitizer's shadow memory needs the whole address space";
    return false;
#else
    const long long inUse = addressSpaceInUse();
    if (inUse == 0) {
        *whyNot = "/proc/self/status tells no VmSize";
        return false;
    }
    // Soft and hard limit are equal, leaving no room to raise the soft one again.
    const rlimit limit{rlim_t(inUse + extraBytes), rlim_t(inUse + extraBytes)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        *whyNot = std::strerror(errno);
        return false;
    }
    return true;
#endif
}
