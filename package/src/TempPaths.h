#pragma once

#include "RawFile.h"

#include <string>

// Temporary files and folders and the path helpers of the library. Paths are UTF-8; each
// operation reports failure only by its result and never sets the last error.
namespace ikat {

// Temporary files and folders are named with temporaryName (OwnedNames.h), so that those a
// killed process left can be told from the others.

// Creates a new empty file with a unique name in the system temporary folder, readable and
// writable by its owner only. Sets path and returns the open file; on failure returns a closed
// file (path keeps the name when the file was made but could not be opened).
RawFile createTempFile(std::string &path);

// The system temporary folder with its trailing separator, empty when there is none.
std::string tempFolderPath();

// A fresh name in the temporary folder; nothing is created.
std::string newTempFilePath();

// Creates a new folder, private to its owner, in the temporary folder; empty on failure.
std::string createTempFolder();

// folder + one separator + name, whatever separators the two bring; an empty folder gives
// the name alone. The empty text, with errno ENAMETOOLONG, when the folder has 258 UTF-16 units
// or more or the result does not fit 259.
std::string joinPath(const std::string &folder, const std::string &name);

bool isFolder(const std::string &path);
bool pathExists(const std::string &path);

// Removes the folder and everything in it; true when the folder itself was removed. A path that
// is a link is not a folder: nothing is removed.
bool removeFolderTree(const std::string &folder);
// Removes a file, or a folder with everything in it; a link is removed, never followed.
bool removeEntry(const std::string &path);

// The part after the last "/" or "\", the whole path when it holds neither.
std::string fileNamePart(const std::string &path);
// The part up to and with the last "/" or "\", "." when the path holds neither.
std::string folderPart(const std::string &path);

// Deletes a file; true when it is gone afterwards (a missing file counts as deleted).
bool deleteFile(const std::string &path);

} // namespace ikat
