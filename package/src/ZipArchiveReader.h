#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ikat {

// Reads a ZIP archive entry by entry and extracts entries into files.
class ZipArchiveReader
{
public:
    ZipArchiveReader() = default;
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader &) = delete;
    ZipArchiveReader &operator=(const ZipArchiveReader &) = delete;

    bool open(const std::string &path);
    // The entry names in archive order; false when the directory cannot be read.
    bool entryNames(std::vector<std::string> &names);
    // Extracts the entry at that index (of entryNames) into a new file at target; the data must
    // pass the archive's checksum. A failure removes what was written.
    bool extract(std::size_t index, const std::string &target);
    void close();

private:
    bool goTo(std::size_t index);
    void *m_zip = nullptr;
    std::size_t m_current = 0;
};

} // namespace ikat
