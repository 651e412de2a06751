/*
 * Binds the folder onto itself, makes that binding read-only and detaches it when the scope ends;
 * a failed step leaves its reason in m_whyNot.
 */
#include "ReadOnlyMount.h"

#include "MountNamespace.h"

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

ReadOnlyMount::ReadOnlyMount(std::string path)
    : m_path(std::move(path))
{
    if (!ownMountNamespace(&m_whyNot))
        return;
    if (::mount(m_path.c_str(), m_path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        m_whyNot = std::string("the folder cannot be bound: ") + std::strerror(errno);
        return;
    }
    m_mounted = true;
    // Linux ignores MS_RDONLY while creating a binding, hence a second call.
    if (::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        m_whyNot = std::string("the binding cannot be made read-only: ") + std::strerror(errno);
}

ReadOnlyMount::~ReadOnlyMount()
{
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
}
