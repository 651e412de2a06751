/*
 * Walks a ZIP archive with minizip's one cursor and inflates chosen entries into new files. The
 * cursor is only stepped forward or rewound here, so m_current records its position and goTo()
 * turns an index into moves. open() comes first; entryNames() and extract() then share the cursor,
 * so calls on one reader must not overlap.
 */
#include "ZipArchiveReader.h"

#include "RawFile.h"
#include "TempPaths.h"

#include <fcntl.h>
#include <unzip.h>

namespace ikat {
namespace {
constexpr std::size_t kMaxNameLength = 4096;
}

ZipArchiveReader::~ZipArchiveReader()
{
    close();
}

bool ZipArchiveReader::open(const std::string &path)
{
    close();
    m_zip = unzOpen64(path.c_str());
    m_current = 0;
    return m_zip && unzGoToFirstFile(m_zip) == UNZ_OK;
}

bool ZipArchiveReader::entryNames(std::vector<std::string> &names, std::vector<uint64_t> *sizes)
{
    names.clear();
    if (sizes)
        sizes->clear();
    if (!m_zip)
        return false;
    int rc = unzGoToFirstFile(m_zip);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        // Minizip reports the full name length even when the buffer was too short, so a name of
        // 4096 bytes or more fails the listing instead of coming out cut.
        std::string name(kMaxNameLength, '\0');
        if (unzGetCurrentFileInfo64(m_zip, &info, name.data(), name.size(), nullptr, 0, nullptr,
                                    0) != UNZ_OK ||
            info.size_filename >= kMaxNameLength)
            return false;
        name.resize(info.size_filename);
        names.push_back(name);
        if (sizes)
            sizes->push_back(info.uncompressed_size);
        rc = unzGoToNextFile(m_zip);
    }
    // The count lies past every valid index, which makes the next goTo() rewind: after 3 entries,
    // goTo(1) finds 1 < 3, returns to the first and steps once.
    m_current = names.size();
    return rc == UNZ_END_OF_LIST_OF_FILE;
}

bool ZipArchiveReader::goTo(std::size_t index)
{
    if (index < m_current) {
        if (unzGoToFirstFile(m_zip) != UNZ_OK)
            return false;
        m_current = 0;
    }
    while (m_current < index) {
        if (unzGoToNextFile(m_zip) != UNZ_OK)
            return false;
        ++m_current;
    }
    return true;
}

bool ZipArchiveReader::extract(std::size_t index, const std::string &target,
                               const std::function<void(uint64_t bytes)> &onWritten)
{
    unz_file_info64 info{};
    if (!m_zip || !goTo(index) ||
        unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(m_zip) != UNZ_OK)
        return false;
    // An entry may not inflate to more than the size its header declares.
    uint64_t written = 0;
    // O_EXCL: extraction only ever makes new files in a private folder.
    RawFile out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    // Remembers whether the file was made here: when O_EXCL refuses an existing target, the
    // cleanup below must leave it alone.
    const bool created = out.isOpen();
    bool ok = created;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        const int got =
            unzReadCurrentFile(m_zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // Counted before writing, so a piece that passes the declared size never reaches the file.
        written += static_cast<uint64_t>(got);
        ok = written <= info.uncompressed_size &&
             out.writeAll(buffer.data(), static_cast<std::size_t>(got));
        if (ok && onWritten)
            onWritten(static_cast<uint64_t>(got));
    }
    // Closing the entry checks the CRC of what was read.
    ok = unzCloseCurrentFile(m_zip) == UNZ_OK && ok;
    // Stands left of && so that the file is closed after a failure too.
    ok = out.close() && ok;
    if (!ok && created)
        deleteFile(target);
    return ok;
}

void ZipArchiveReader::close()
{
    if (m_zip)
        unzClose(m_zip);
    m_zip = nullptr;
}

} // namespace ikat
