#pragma once

#include <cstdint>
#include <functional>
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
    // The entry names in archive order, and the sizes they declare unpacked when asked; false
    // when the directory cannot be read.
    bool entryNames(std::vector<std::string> &names, std::vector<uint64_t> *sizes = nullptr);
    // Extracts the entry at that index (of entryNames) into a new file at target; the data must
    // pass the archive's checksum. A failure removes what was written. written hears the bytes
    // of each piece as it is written.
    bool extract(std::size_t index, const std::string &target,
                 const std::function<void(uint64_t bytes)> &written = {});
    void close();

private:
    bool goTo(std::size_t index);
    void *m_zip = nullptr;
    std::size_t m_current = 0;
};

} // namespace ikat
