#pragma once

#include <cstdint>
#include <string>

namespace vmk {

// What a folder entry is, seen without following a symbolic link.
struct DirectoryEntry
{
    enum Type { File, Directory, SymbolicLink, Other };
    std::string name; // the entry's own name, in the file system's bytes
    Type type = Other;
    std::uint64_t size = 0;
};

// Describes the entry at path itself (a link is described, not its target); false when there
// is none.
bool readDirectoryEntry(const std::string &path, DirectoryEntry &entry);
// True when path is a folder or a link to one.
bool isDirectoryPath(const std::string &path);

// Reads a folder's entries one by one ("." and ".." included, in the system's order).
class DirectoryReader
{
public:
    explicit DirectoryReader(const std::string &path);
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader &) = delete;
    DirectoryReader &operator=(const DirectoryReader &) = delete;

    bool isOpen() const { return m_dir != nullptr; }
    // False after the last entry.
    bool next(DirectoryEntry &entry);

private:
    std::string m_path;
    void *m_dir = nullptr; // DIR*, kept out of the header
};

} // namespace vmk
