/*
 * Makes and removes folders with POSIX calls and asks Qt for the desktop folder. The UTF-8 and
 * UTF-16 overloads convert their path and share one helper, makeOne, makePath or removeTree.
 * Removal reports nothing: it deletes what it can and goes on.
 */
#include "vtFolder.h"

#include "DirIterator.h"
#include "DirectoryReader.h"
#include "vtNativePath.h"

#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vtutil {
namespace {

bool makeOne(const std::string &path)
{
    return ::mkdir(path.c_str(), 0777) == 0;
}

// Tries the whole path first, which is enough when the parent exists. Otherwise it makes the
// prefixes from the top: for "/a/b/c" that is "/a", "/a/b", then the full path.
bool makePath(std::string path)
{
    if (path.empty())
        return false;
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (makeOne(path))
        return true;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Starting at index 1 skips the root slash. Most failures are passed over, since an upper
        // folder usually exists already; ENOENT means the level above is missing, so going deeper
        // is pointless.
        if (path[i] == '/' && !makeOne(path.substr(0, i)) && errno == ENOENT)
            return false;
    }
    makeOne(path);
    // The folder may have been there before, so its presence decides and not the result of mkdir.
    return vmk::isDirectoryPath(path);
}

void removeTree(std::string path)
{
    // "link/" would name the link's target: look at the link itself.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    vmk::DirectoryEntry self;
    if (!vmk::readDirectoryEntry(path, self))
        return;
    // A link goes before the folder test, so its target is never entered.
    if (self.type == vmk::DirectoryEntry::SymbolicLink) {
        ::unlink(path.c_str());
        return;
    }
    if (self.type != vmk::DirectoryEntry::Directory)
        return;
    // Listed first, removed after: a folder changed while it is read lists unreliably.
    std::vector<vmk::DirectoryEntry> entries;
    vmk::DirectoryReader reader(path);
    for (vmk::DirectoryEntry entry; reader.next(entry);) {
        if (entry.name != "." && entry.name != "..")
            entries.push_back(entry);
    }
    // Only real folders are entered; links and files are unlinked. The closing rmdir fails, and
    // the folder stays, if something in it could not be deleted.
    for (const vmk::DirectoryEntry &entry : entries) {
        const std::string child = path + '/' + entry.name;
        if (entry.type == vmk::DirectoryEntry::Directory)
            removeTree(child);
        else
            ::unlink(child.c_str());
    }
    ::rmdir(path.c_str());
}

QString desktopPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace

bool makeDirectory(const vtString &path)
{
    return makeOne(nativePath(path));
}

bool makeDirectory(const std::u16string &path)
{
    return makeOne(nativePath(path));
}

bool vtMakePath(const vtString &path)
{
    return makePath(nativePath(path));
}

bool vtMakePath(const std::u16string &path)
{
    return makePath(nativePath(path));
}

void removeFolder(const vtString &path)
{
    removeTree(nativePath(path));
}

void removeFolder(const std::u16string &path)
{
    removeTree(nativePath(path));
}

bool folderListable(const vtString &path)
{
    return !DirIterator(path).atEnd();
}

vtString desktopFolder()
{
    return vtString(desktopPath().toStdString());
}

void desktopFolder(std::u16string &path)
{
    path = desktopPath().toStdU16String();
}

} // namespace vtutil
