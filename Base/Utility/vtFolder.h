// Folders: making, removing, listing, the desktop. 8-bit paths in UTF-8, wide ones in UTF-16;
// only '/' separates folders on the file system.
#pragma once

#include "vtString.h"

#include <string>

namespace vtutil {

// One level; true when made.
bool makeDirectory(const vtString &path);
bool makeDirectory(const std::u16string &path);
// Makes the folder and the missing ones above it; true when the folder exists afterwards.
bool vtMakePath(const vtString &path);
bool vtMakePath(const std::u16string &path);
// Deletes the folder and everything in it, ignoring what cannot be deleted. A symbolic link
// (inside or the path itself) is deleted as a link: what it points at is left whole.
void removeFolder(const vtString &path);
void removeFolder(const std::u16string &path);
// A listing can start on the path.
bool folderListable(const vtString &path);
vtString desktopFolder();
void desktopFolder(std::u16string &path);

} // namespace vtutil
