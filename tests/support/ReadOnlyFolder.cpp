/*
 * Makes a folder unwritable for the life of the object, then tries a write to learn whether that
 * worked.
 */
#include "ReadOnlyFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void setImmutable(const std::string &path, bool on)
{
    if (geteuid() != 0)
        return;
    const std::string command =
        std::string("chattr ") + (on ? "+i" : "-i") + " '" + path + "' 2>/dev/null";
    [[maybe_unused]] const int status = std::system(command.c_str());
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string path)
    : m_path(std::move(path))
{
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes over permission bits, so it needs the immutable flag as well.
    setImmutable(m_path, true);
    const fs::path probe = fs::path(m_path) / "probe";
    std::ofstream(probe) << 'x';
    m_readOnly = !fs::exists(probe);
    std::error_code ignored;
    fs::remove(probe, ignored);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The flag goes first, since an immutable folder refuses a change of permissions.
    setImmutable(m_path, false);
    std::error_code ignored;
    fs::permissions(m_path, fs::perms::owner_all, ignored);
}
