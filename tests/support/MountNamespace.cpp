/*
 * Moves the process into its own mount namespace once and remembers the outcome for later calls.
 */
#include "MountNamespace.h"

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

bool ownMountNamespace(std::string *whyNot)
{
    static const std::string why = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        // A new namespace inherits shared propagation, through which mounts would still reach the
        // original one.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("the mounts cannot be made private: ") + std::strerror(errno);
        return std::string();
    }();
    *whyNot = why;
    return why.empty();
}
