// Peak resident memory of the benchmark process, in MiB. On Linux the kernel's high-water mark
// can be reset, so a peak covers what follows the reset only; elsewhere the whole run's peak.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

inline double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double peakResidentSinceResetMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return peakResidentMegabytes();
}
