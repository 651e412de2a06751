#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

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
    // Starts deflating these files, one after another on a thread of their own, so that a
    // later addFile of one of them only writes its deflated bytes. Files past a memory budget
    // are left to addFile.
    void deflateAhead(const std::vector<std::string> &filePaths);
    bool addFile(const std::string &entryName, const std::string &filePath);
    bool addFolder(const std::string &entryName);
    // Writes the central directory; false when the archive is not complete on disk.
    bool close();

    // A file's contents deflated without a header, as an entry stores them.
    struct Deflated
    {
        bool ok = false;
        // The raw stream in consecutive pieces, each no larger than its bytes.
        std::vector<std::vector<unsigned char>> pieces;
        uint64_t size = 0;
        unsigned long crc = 0;
    };

private:
    bool addDeflated(const std::string &entryName, const Deflated &deflated);

    void *m_zip = nullptr;
    std::map<std::string, std::future<Deflated>> m_ahead;
    // Declared last so that it is waited for first: its files' results go to m_ahead.
    std::vector<std::future<void>> m_deflaters;
};

} // namespace ikat
