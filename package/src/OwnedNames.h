#pragma once

#include <string>

// Names of the files and folders that a save or an open leaves while it works (temporary files,
// the partial archive beside the target). A killed process cannot remove them, so each name
// carries its writer: "<prefix><pid>@<host>@<rest>". A later save or open on the same host
// removes those whose process no longer runs. Files of other hosts (a shared folder) and of
// running processes are never touched; a reused process id only delays the removal.
namespace ikat {

// The name of a temporary file or folder, rest after the tag.
std::string temporaryName(const std::string &rest);

// The partial archive that a save writes beside its target and renames over it when complete.
std::string partialArchivePath(const std::string &target, const std::string &rest);

// Removes what ended processes of this host left behind: temporary files and folders, and the
// partial archives of this package. Failures are ignored: what cannot be removed now is tried
// again next time.
void removeStaleFiles(const std::string &package);

} // namespace ikat
