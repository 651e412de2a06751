/*
 * Finds the temporary folder, makes uniquely named files and folders in it, and joins, splits,
 * tests and removes paths. Whatever is created starts from tempFolderPath and gets its full name
 * from joinPath, which enforces a length limit counted in UTF-16 units although the paths are
 * UTF-8. Failure comes back as an empty string, false or a closed file. removeFolderTree and
 * removeEntry call each other to walk a tree, and neither follows a symbolic link.
 */
#include "TempPaths.h"

#include "ObjectId.h"
#include "OwnedNames.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ikat {
namespace {

// Paths are joined in a buffer of this many UTF-16 units, the terminating NUL included; a
// folder this close to the limit leaves no room for a name.
constexpr std::size_t kMaxPathBuffer = 260;
// That is 258: a folder of 257 units still takes a separator and a one-unit name, 259 in all,
// leaving one for the NUL.
constexpr std::size_t kMaxJoinedFolder = kMaxPathBuffer - 2;

std::size_t utf16Length(const std::string &utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing; a lead byte of 0xF0 or more starts a
        // character that needs a surrogate pair. C3 A9 counts 1, F0 9F 98 80 counts 2.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string newTempPath()
{
    const std::string folder = tempFolderPath();
    return folder.empty() ? std::string()
                          : joinPath(folder, temporaryName(std::to_string(newObjectId())));
}

} // namespace

std::string tempFolderPath()
{
    const char *fromEnv = std::getenv("TMPDIR");
    std::string folder = fromEnv && *fromEnv ? fromEnv : "/tmp";
    // Stops at one character, so that "/" stays the root instead of becoming empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!isFolder(folder))
        return std::string();
    return folder.back() == '/' ? folder : folder + '/';
}

RawFile createTempFile(std::string &path)
{
    const std::string folder = tempFolderPath();
    if (folder.empty())
        return {};
    const std::string pattern = joinPath(folder, temporaryName("XXXXXX"));
    // mkostemp writes the chosen name over the X's, so it needs a writable, NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return {};
    path = name.data();
    return RawFile(fd);
}

std::string newTempFilePath()
{
    return newTempPath();
}

std::string createTempFolder()
{
    const std::string path = newTempPath();
    // mkdir fails on a name that already exists, so a folder made by someone else is never
    // returned as new.
    return !path.empty() && ::mkdir(path.c_str(), 0700) == 0 ? path : std::string();
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (utf16Length(folder) >= kMaxJoinedFolder) {
        errno = ENAMETOOLONG;
        return std::string();
    }
    std::string result = folder;
    // An empty folder adds no separator: "/" in front would name the root folder.
    if (!result.empty() && result.back() != '/' && result.back() != '\\')
        result += '/';
    std::size_t skip = !name.empty() && (name.front() == '/' || name.front() == '\\') ? 1 : 0;
    result += name.substr(skip);
    if (utf16Length(result) >= kMaxPathBuffer) {
        errno = ENAMETOOLONG;
        return std::string();
    }
    return result;
}

bool isFolder(const std::string &path)
{
    struct stat info
    {};
    // stat follows links, so a link to a folder counts as a folder here.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathExists(const std::string &path)
{
    struct stat info
    {};
    // lstat looks at the link itself, so a dangling link still exists.
    return ::lstat(path.c_str(), &info) == 0;
}

bool removeFolderTree(const std::string &folder)
{
    // Opened without following a link, so a folder path that names one never empties its target.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // On success the stream owns the descriptor and closedir closes it; only the failure branch
    // closes it by hand.
    DIR *dir = ::fdopendir(descriptor);
    if (!dir) {
        ::close(descriptor);
        return false;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // The result is not needed: an entry that stays behind makes the final rmdir fail.
        removeEntry(joinPath(folder, name));
    }
    ::closedir(dir);
    return ::rmdir(folder.c_str()) == 0;
}

bool removeEntry(const std::string &path)
{
    struct stat info
    {};
    // A symbolic link is removed itself, never followed out of the tree.
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return removeFolderTree(path);
    return ::unlink(path.c_str()) == 0;
}

std::string fileNamePart(const std::string &path)
{
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string folderPart(const std::string &path)
{
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? std::string(".") : path.substr(0, at + 1);
}

bool deleteFile(const std::string &path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace ikat
