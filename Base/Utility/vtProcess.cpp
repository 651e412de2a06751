/*
 * Looks up the files of loaded modules and sets environment variables for the running process.
 * Both text forms go through UTF-8, which is what the system calls take.
 */
#include "vtProcess.h"

#include "LoadedModules.h"
#include "vtNativePath.h"

#include <cstdlib>

namespace vtutil {
namespace {

// Writes out only when a path was found, so on failure the caller keeps its old value.
bool modulePath(const std::string &name, std::string &out)
{
    std::string path = vmk::loadedModulePath(name);
    if (path.empty())
        return false;
    out = std::move(path);
    return true;
}

} // namespace

bool moduleFileName(const vtString &moduleName, vtString &out)
{
    std::string path;
    if (!modulePath(nativePath(moduleName), path))
        return false;
    out = vtString(path);
    return true;
}

bool moduleFileName(const std::u16string &moduleName, std::u16string &out)
{
    std::string path;
    if (!modulePath(nativePath(moduleName), path))
        return false;
    out = vmk::Utf8ToUtf16(path);
    return true;
}

// setenv copies both texts; putenv would keep a pointer into the caller's temporary.
bool setEnvironment(const vtString &name, const vtString &value)
{
    // The 1 replaces an existing value. setenv fails for an empty name or one containing '='.
    return ::setenv(name.text(), value.text(), 1) == 0;
}

bool setEnvironment(const std::u16string &name, const std::u16string &value)
{
    return ::setenv(nativePath(name).c_str(), nativePath(value).c_str(), 1) == 0;
}

} // namespace vtutil
