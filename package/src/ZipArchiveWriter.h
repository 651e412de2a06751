#pragma once

#include <cstdint>
#include <string>

namespace ikat {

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
    // Writes the central directory; false when the archive is not complete on disk.
    bool close();

private:
    void *m_zip = nullptr;
};

} // namespace ikat
