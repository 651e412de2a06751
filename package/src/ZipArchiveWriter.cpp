#include "ZipArchiveWriter.h"

#include "RawFile.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace ikat {
namespace {

constexpr uint64_t kZip64Threshold = 0xFFFFFFFFull;
// Bytes of files deflated ahead at once: the inputs and their deflated copies stay in memory
// until written.
constexpr int64_t kAheadBudget = 256ll << 20;
// The fastest deflate level: it more than halves the save time for packages some 6% larger.
constexpr int kLevel = Z_BEST_SPEED;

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

int zip64For(int64_t size)
{
    return size < 0 || static_cast<uint64_t>(size) >= kZip64Threshold ? 1 : 0;
}

// Reads a whole file and deflates it raw (no zlib header), as minizip would when streaming.
ZipArchiveWriter::Deflated deflateFile(const std::string &path) noexcept
try {
    ZipArchiveWriter::Deflated result;
    RawFile source = RawFile::open(path, RawFile::Mode::Read);
    const int64_t size = source.isOpen() ? source.size() : -1;
    if (size < 0)
        return result;
    std::vector<unsigned char> input(static_cast<std::size_t>(size));
    if (source.read(input.data(), input.size()) != size)
        return result;
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return result;
    result.bytes.resize(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = result.bytes.data();
    stream.avail_out = static_cast<uInt>(result.bytes.size());
    const int rc = deflate(&stream, Z_FINISH);
    result.bytes.resize(stream.total_out);
    deflateEnd(&stream);
    result.ok = rc == Z_STREAM_END;
    result.size = input.size();
    result.crc = crc32(crc32(0, nullptr, 0), input.data(), static_cast<uInt>(input.size()));
    return result;
} catch (const std::bad_alloc &) {
    return {};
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

void ZipArchiveWriter::deflateAhead(const std::vector<std::string> &filePaths)
{
    int64_t budget = kAheadBudget;
    for (const std::string &path : filePaths) {
        // A file deflated in one call must fit zlib's 32-bit counts; bigger ones stream.
        const RawFile source = RawFile::open(path, RawFile::Mode::Read);
        const int64_t size = source.isOpen() ? source.size() : -1;
        if (size < 0 || size > budget || m_ahead.count(path))
            continue;
        try {
            m_ahead.emplace(path, std::async(std::launch::async, deflateFile, path));
            budget -= size;
        } catch (const std::system_error &) {
            // No thread to be had: addFile streams this file itself.
        }
    }
}

bool ZipArchiveWriter::addDeflated(const std::string &entryName, const Deflated &deflated)
{
    const zip_fileinfo info = entryInfo();
    if (zipOpenNewFileInZip2_64(m_zip, entryPath(entryName).c_str(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, kLevel, 1,
                                zip64For(static_cast<int64_t>(deflated.size))) != ZIP_OK)
        return false;
    const bool ok = deflated.bytes.empty() ||
                    zipWriteInFileInZip(m_zip, deflated.bytes.data(),
                                        static_cast<unsigned>(deflated.bytes.size())) == ZIP_OK;
    return zipCloseFileInZipRaw64(m_zip, deflated.size, deflated.crc) == ZIP_OK && ok;
}

bool ZipArchiveWriter::addFile(const std::string &entryName, const std::string &filePath)
{
    const auto ahead = m_ahead.find(filePath);
    if (ahead != m_ahead.end()) {
        const Deflated deflated = ahead->second.get();
        m_ahead.erase(ahead);
        // A file that could not be deflated ahead is streamed below, with its own errors.
        if (m_zip && deflated.ok)
            return addDeflated(entryName, deflated);
    }
    RawFile source = RawFile::open(filePath, RawFile::Mode::Read);
    if (!m_zip || !source.isOpen())
        return false;
    const int64_t size = source.size();
    const zip_fileinfo info = entryInfo();
    if (zipOpenNewFileInZip64(m_zip, entryPath(entryName).c_str(), &info, nullptr, 0, nullptr, 0,
                              nullptr, Z_DEFLATED, kLevel, zip64For(size)) != ZIP_OK)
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
