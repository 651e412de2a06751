/*
 * Mounts a size-limited tmpfs over the given folder and fills it with one file. The constructor
 * does not throw when mounting fails: it leaves the reason in m_whyNot and m_mounted false, which
 * fill and the destructor check.
 */
#include "FullDisk.h"

#include "MountNamespace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

std::string failure(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

FullDisk::FullDisk(std::string path, std::uint64_t size)
    : m_path(std::move(path))
{
    // Must come before the mount, which would otherwise land in the namespace shared with other
    // processes.
    if (!ownMountNamespace(&m_whyNot))
        return;
    const std::string options = "size=" + std::to_string(size);
    if (::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        m_whyNot = failure("no tmpfs can be mounted");
        return;
    }
    m_mounted = true;
}

FullDisk::~FullDisk()
{
    // Detached even while a file on it is open, and gone once none is.
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
}

std::uint64_t FullDisk::freeBytes() const
{
    struct statvfs disk = {};
    if (::statvfs(m_path.c_str(), &disk) != 0)
        return 0;
    // f_bavail counts blocks of f_frsize bytes: 256 blocks of 4096 are 1048576 bytes.
    return std::uint64_t(disk.f_bavail) * disk.f_frsize;
}

bool FullDisk::fill(std::uint64_t spare)
{
    if (!m_mounted)
        return false;
    const std::uint64_t free = freeBytes();
    if (free > spare) {
        const std::vector<char> bytes(free - spare, 'x');
        std::ofstream filler(m_path + "/filler", std::ios::binary);
        filler.write(bytes.data(), std::streamsize(bytes.size()));
        // Closed before the check, because buffered bytes may meet the full disk only when
        // flushed.
        filler.close();
        if (!filler) {
            m_whyNot = "the disk cannot be filled";
            return false;
        }
    }
    return true;
}
