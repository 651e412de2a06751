// Tests wipe and fill the program's data folder freely. CTest points LOFTWISE_DATA_DIR into the
// build tree; a test started by hand without it gets a fresh folder of its own under the
// temporary folder, never the user's own data.

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

const bool ownDataFolder = [] {
    const char *set = std::getenv("LOFTWISE_DATA_DIR");
    if (set && *set)
        return false;
#ifdef _WIN32
    const int pid = _getpid();
#else
    const int pid = int(getpid());
#endif
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("loftwise-test-data-" + std::to_string(pid)))
                                   .string();
#ifdef _WIN32
    _putenv_s("LOFTWISE_DATA_DIR", folder.c_str());
#else
    setenv("LOFTWISE_DATA_DIR", folder.c_str(), 1);
#endif
    return true;
}();

} // namespace
