#include "ProgramPath.h"

#include <filesystem>
#include <system_error>

namespace vmk {

std::string GetProgramPath()
{
    std::error_code error;
    // Linux names the running executable here; other systems would answer through their own call.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty())
        return {};
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace vmk
