// A small file system of its own (tmpfs) mounted on a folder for the life of the scope, which
// `fill` then fills up to a few bytes: tests of "a save to a full disk" use it. The mount is
// made in the test's own mount namespace (see MountNamespace.h), so that even a test that is
// killed leaves no mount behind; it is unmounted when the scope ends. Mounting needs root:
// elsewhere `whyNot` says why there is no such disk.
#pragma once

#include <cstdint>
#include <string>

class FullDisk
{
public:
    FullDisk(std::string path, std::uint64_t size);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    // Empty while the disk is mounted (and, after `fill`, full).
    const std::string &whyNot() const { return m_whyNot; }
    // A file that takes all the free space but `spare` bytes; false (with whyNot) when it cannot.
    bool fill(std::uint64_t spare);
    std::uint64_t freeBytes() const;

private:
    std::string m_path;
    std::string m_whyNot;
    bool m_mounted = false;
};
