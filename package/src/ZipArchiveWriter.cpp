#include "ZipArchiveWriter.h"

#include "RawFile.h"

#include <algorithm>
#include <ctime>
#include <future>
#include <system_error>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace ikat {
namespace {

constexpr uint64_t kZip64Threshold = 0xFFFFFFFFull;
// Bytes of files deflated ahead in one call. Their deflated copies stay in memory until
// written; the files themselves are read one at a time, so that only one is held whole.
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

// Large files are deflated in pieces of at least this many bytes side by side, at most
// kMaxPieces to a file so that a big package does not start a thread per half megabyte. Each
// piece is primed with the window of bytes before it, so that matches still reach back across
// the join, and all but the last end on a byte boundary: the pieces join into one deflate
// stream.
constexpr std::size_t kPieceSize = 512u << 10;
constexpr std::size_t kMaxPieces = 8;
constexpr std::size_t kWindow = 32u << 10;

// Deflates data[begin, end) as a piece of one raw stream (no zlib header) into out.
bool deflatePiece(const unsigned char *data, std::size_t begin, std::size_t end, bool last,
                  std::vector<unsigned char> &out)
{
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const std::size_t primed = std::min(begin, kWindow);
    bool ok = primed == 0 || deflateSetDictionary(&stream, data + begin - primed,
                                                  static_cast<uInt>(primed)) == Z_OK;
    // Room for the worst case and the few bytes that end a flushed piece.
    out.resize(deflateBound(&stream, static_cast<uLong>(end - begin)) + 16);
    stream.next_in = const_cast<unsigned char *>(data + begin);
    stream.avail_in = static_cast<uInt>(end - begin);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = last ? rc == Z_STREAM_END : rc == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    out.resize(stream.total_out);
    // The room for the worst case would otherwise be held until the entry is written.
    out.shrink_to_fit();
    deflateEnd(&stream);
    return ok;
}

// Reads a whole file and deflates it raw, as minizip would when streaming.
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
    const std::size_t pieceSize =
        std::max(kPieceSize, (input.size() + kMaxPieces - 1) / kMaxPieces);
    const std::size_t pieces = std::max<std::size_t>(1, (input.size() + pieceSize - 1) / pieceSize);
    std::vector<std::vector<unsigned char>> outputs(pieces);
    auto piece = [&](std::size_t p) {
        const std::size_t begin = p * pieceSize;
        return deflatePiece(input.data(), begin, std::min(begin + pieceSize, input.size()),
                            p + 1 == pieces, outputs[p]);
    };
    // Without a thread to be had, a piece is deflated when its result is asked for.
    std::vector<std::future<bool>> others;
    for (std::size_t p = 1; p < pieces; ++p)
        others.push_back(std::async(std::launch::async | std::launch::deferred, piece, p));
    bool ok = piece(0);
    result.crc = crc32(crc32(0, nullptr, 0), input.data(), static_cast<uInt>(input.size()));
    for (std::future<bool> &other : others)
        ok = other.get() && ok;
    // Written piece after piece: joining them would hold a second copy.
    result.pieces = std::move(outputs);
    result.ok = ok;
    result.size = input.size();
    return result;
} catch (const std::exception &) {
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
    std::vector<std::string> paths;
    for (const std::string &path : filePaths) {
        // A file deflated in one call must fit zlib's 32-bit counts; bigger ones stream.
        const RawFile source = RawFile::open(path, RawFile::Mode::Read);
        const int64_t size = source.isOpen() ? source.size() : -1;
        if (size < 0 || size > budget || m_ahead.count(path) ||
            std::find(paths.begin(), paths.end(), path) != paths.end())
            continue;
        paths.push_back(path);
        budget -= size;
    }
    if (paths.empty())
        return;
    std::vector<std::promise<Deflated>> results(paths.size());
    std::vector<std::future<Deflated>> deflated;
    for (std::promise<Deflated> &result : results)
        deflated.push_back(result.get_future());
    try {
        // Each file is deflated in pieces side by side already: one file at a time keeps the
        // cores busy and holds one file's bytes, not all of them.
        m_deflaters.push_back(
            std::async(std::launch::async, [paths, results = std::move(results)]() mutable {
                for (std::size_t i = 0; i < paths.size(); ++i)
                    results[i].set_value(deflateFile(paths[i]));
            }));
    } catch (const std::system_error &) {
        // No thread to be had: addFile streams these files itself.
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        m_ahead.emplace(paths[i], std::move(deflated[i]));
}

bool ZipArchiveWriter::addDeflated(const std::string &entryName, const Deflated &deflated)
{
    const zip_fileinfo info = entryInfo();
    if (zipOpenNewFileInZip2_64(m_zip, entryPath(entryName).c_str(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, kLevel, 1,
                                zip64For(static_cast<int64_t>(deflated.size))) != ZIP_OK)
        return false;
    bool ok = true;
    for (const std::vector<unsigned char> &piece : deflated.pieces)
        ok = ok &&
             (piece.empty() || zipWriteInFileInZip(m_zip, piece.data(),
                                                   static_cast<unsigned>(piece.size())) == ZIP_OK);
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
