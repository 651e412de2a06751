// A folder seen through a read-only file system for the life of the scope: the folder is bound
// onto itself and the binding made read-only, in the test's own mount namespace (see
// MountNamespace.h), so every write into it fails with "Read-only file system" (EROFS), as on a
// disk mounted read-only. Mounting needs root: elsewhere `whyNot` says why there is none.
#pragma once

#include <string>

class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(std::string path);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;

    bool isMounted() const { return m_mounted; }
    const std::string &whyNot() const { return m_whyNot; }

private:
    std::string m_path;
    std::string m_whyNot;
    bool m_mounted = false;
};
