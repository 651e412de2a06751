#include "ZipArchiveWriter.h"

#include "RawFile.h"

#include <algorithm>
#include <ctime>
#include <vector>
#include <zip.h>

namespace ikat {
namespace {

constexpr uint64_t kZip64Threshold = 0xFFFFFFFFull;

zip_fileinfo entryInfo()
{
    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

// Entry names use "/" whatever separator the caller brought.
std::string entryPath(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

} // namespace

ZipArchiveWriter::~ZipArchiveWriter()
{
    close();
}

bool ZipArchiveWriter::create(const std::string &path)
{
    m_zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    return m_zip != nullptr;
}

bool ZipArchiveWriter::addFile(const std::string &entryName, const std::string &filePath)
{
    RawFile source = RawFile::open(filePath, RawFile::Mode::Read);
    if (!m_zip || !source.isOpen())
        return false;
    const int64_t size = source.size();
    const zip_fileinfo info = entryInfo();
    const int zip64 = size < 0 || static_cast<uint64_t>(size) >= kZip64Threshold ? 1 : 0;
    // The fastest deflate level: it more than halves the save time for packages some 6% larger.
    if (zipOpenNewFileInZip64(m_zip, entryPath(entryName).c_str(), &info, nullptr, 0, nullptr, 0,
                              nullptr, Z_DEFLATED, Z_BEST_SPEED, zip64) != ZIP_OK)
        return false;
    std::vector<char> buffer(1 << 20);
    bool ok = true;
    for (;;) {
        const int64_t got = source.read(buffer.data(), buffer.size());
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        if (zipWriteInFileInZip(m_zip, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
            ok = false;
            break;
        }
    }
    return zipCloseFileInZip(m_zip) == ZIP_OK && ok;
}

bool ZipArchiveWriter::addFolder(const std::string &entryName)
{
    if (!m_zip)
        return false;
    std::string name = entryPath(entryName);
    if (name.empty() || name.back() != '/')
        name += '/';
    const zip_fileinfo info = entryInfo();
    return zipOpenNewFileInZip64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0,
                                 0) == ZIP_OK &&
           zipCloseFileInZip(m_zip) == ZIP_OK;
}

bool ZipArchiveWriter::close()
{
    if (!m_zip)
        return true;
    const bool ok = zipClose(m_zip, nullptr) == ZIP_OK;
    m_zip = nullptr;
    return ok;
}

} // namespace ikat
