#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ikat {

// One entry of an archive: a file read from path, or a folder when path is empty. An optional
// file that cannot be opened or read is left out; its deflated bytes are held until it is read
// whole, so optional files are meant to be small.
struct ArchiveEntry
{
    std::string name;
    std::string path;
    bool optional = false;
};

// Writes a ZIP archive: files deflated, folder entries stored with names ending in "/".
class ZipArchiveWriter
{
public:
    ZipArchiveWriter() = default;
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter &) = delete;
    ZipArchiveWriter &operator=(const ZipArchiveWriter &) = delete;

    bool create(const std::string &path);
    // Deflates the file in pieces side by side and writes them as they come, in order.
    bool addFile(const std::string &entryName, const std::string &filePath);
    bool addFolder(const std::string &entryName);
    // Adds the entries in their order, deflating the pieces of all their files side by side:
    // many small files then keep the cores as busy as one large one. Every file is read before
    // the call returns; false when one that is not optional is missing or a piece of it fails.
    bool addEntries(const std::vector<ArchiveEntry> &entries);
    // Writes the central directory; false when the archive is not complete on disk.
    bool close();

private:
    void *m_zip = nullptr;
};

} // namespace ikat
