// Path texts. '/', '\' and, after a drive letter, ':' all separate, so paths written on any
// system split the same way. 8-bit forms on UTF-8 text, wide forms on UTF-16.
#pragma once

#include "vtString.h"

#include <string>

namespace vtutil {

// The text after the last separator (the whole path when there is none).
vtString fileNamePart(const vtString &path);
std::u16string fileNamePart(const std::u16string &path);
// The text before fileNamePart; without keepSeparator a trailing '/' or '\' is dropped.
vtString folderPart(const vtString &path, bool keepSeparator);
std::u16string folderPart(const std::u16string &path, bool keepSeparator);
// The text before the last separator; empty when there is none.
vtString parentPath(const vtString &path);
std::u16string parentPath(const std::u16string &path);
bool isAbsolutePath(const vtString &path);
bool isAbsolutePath(const std::u16string &path);
// The file name's last extension, or with first its whole suffix from its first '.', dot
// included; empty when the file name has none.
vtString extension(const vtString &path, bool first);
std::u16string extension(const std::u16string &path, bool first);
// Drops the file name's last extension, or with all everything from its first '.'.
void removeExtension(vtString &path, bool all);
void removeExtension(std::u16string &path, bool all);
// Replaces the file name's last extension by ext (given without the dot); false, with the path
// unchanged, when the file name has none. A dot in a folder name is never taken.
bool changeExtension(vtString &path, const vtString &ext);
bool changeExtension(std::u16string &path, const std::u16string &ext);

} // namespace vtutil
