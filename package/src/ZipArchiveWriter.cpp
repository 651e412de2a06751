#include "ZipArchiveWriter.h"

#include "RawFile.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <future>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace ikat {
namespace {

constexpr uint64_t kZip64Threshold = 0xFFFFFFFFull;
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

// Files are deflated in pieces side by side, with at most kInFlight pieces read at once: a file
// of any size holds only those in memory, and the cores stay busy while the archive is written.
// Each piece is primed with the window of bytes before it, so that matches still reach back
// across the join, and all but the last end on a byte boundary: the pieces join into one deflate
// stream. Finer pieces for small files were tried: their threads and fresh memory cost more
// than the overlap gained.
constexpr int64_t kPieceSize = 1 << 20;
constexpr std::size_t kInFlight = 16;
constexpr int64_t kWindow = 32 << 10;

// An empty file is one empty last piece.
int64_t pieceCount(int64_t size)
{
    return std::max<int64_t>(1, (size + kPieceSize - 1) / kPieceSize);
}

int64_t pieceLength(int64_t size, int64_t piece)
{
    return std::min(kPieceSize, size - piece * kPieceSize);
}

struct DeflatedPiece
{
    bool ok = false;
    std::vector<unsigned char> bytes;
    unsigned long crc = 0;
};

// Reads the file's bytes [begin, begin + length) and deflates them as a piece of one raw stream
// (no zlib header).
DeflatedPiece deflatePiece(const RawFile &source, int64_t begin, int64_t length, bool last) noexcept
try {
    DeflatedPiece piece;
    const int64_t primed = std::min(begin, kWindow);
    std::vector<unsigned char> input(static_cast<std::size_t>(primed + length));
    if (source.readAt(input.data(), input.size(), begin - primed) !=
        static_cast<int64_t>(input.size()))
        return piece;
    unsigned char *const data = input.data() + primed;
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    bool ok = primed == 0 ||
              deflateSetDictionary(&stream, input.data(), static_cast<uInt>(primed)) == Z_OK;
    // Room for the worst case and the few bytes that end a flushed piece.
    piece.bytes.resize(deflateBound(&stream, static_cast<uLong>(length)) + 16);
    stream.next_in = data;
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = piece.bytes.data();
    stream.avail_out = static_cast<uInt>(piece.bytes.size());
    const int rc = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = last ? rc == Z_STREAM_END : rc == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    piece.bytes.resize(stream.total_out);
    // The room for the worst case would otherwise wait with the piece for its turn.
    piece.bytes.shrink_to_fit();
    deflateEnd(&stream);
    piece.crc = crc32(crc32(0, nullptr, 0), data, static_cast<uInt>(length));
    piece.ok = ok;
    return piece;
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

bool ZipArchiveWriter::addFile(const std::string &entryName, const std::string &filePath)
{
    return addEntries({ArchiveEntry{entryName, filePath}});
}

namespace {

// An entry's file and how it is cut into pieces. It is opened when its first piece is due and
// closed once its last piece is written, so that however many entries an archive has, only the
// files of the pieces in flight are open at once.
struct EntrySource
{
    RawFile file;
    int64_t size = 0; // -1: an optional file that cannot be opened, left out
    int64_t pieces = -1; // -1 until opened

    // False when a file that is not optional cannot be opened.
    bool open(const ArchiveEntry &entry)
    {
        if (!entry.path.empty()) {
            file = RawFile::open(entry.path, RawFile::Mode::Read);
            size = file.isOpen() ? file.size() : -1;
            if (size < 0 && !entry.optional)
                return false;
        }
        // A folder and a file left out have no pieces.
        pieces = entry.path.empty() || size < 0 ? 0 : pieceCount(size);
        return true;
    }
};

// Writes a file entry of size bytes from its deflated pieces, which nextPiece gives in order.
template<class NextPiece>
bool writeEntry(void *zip, const std::string &entryName, int64_t size, NextPiece nextPiece)
{
    const zip_fileinfo info = entryInfo();
    if (zipOpenNewFileInZip2_64(zip, entryPath(entryName).c_str(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, kLevel, 1, zip64For(size)) != ZIP_OK)
        return false;
    uLong crc = crc32(0, nullptr, 0);
    bool ok = true;
    for (int64_t written = 0; ok && written < pieceCount(size); ++written) {
        const DeflatedPiece piece = nextPiece();
        crc = crc32_combine(crc, piece.crc, static_cast<z_off_t>(pieceLength(size, written)));
        ok = piece.ok && (piece.bytes.empty() ||
                          zipWriteInFileInZip(zip, piece.bytes.data(),
                                              static_cast<unsigned>(piece.bytes.size())) == ZIP_OK);
    }
    return zipCloseFileInZipRaw64(zip, static_cast<uint64_t>(size), crc) == ZIP_OK && ok;
}

} // namespace

bool ZipArchiveWriter::addEntries(const std::vector<ArchiveEntry> &entries)
{
    if (!m_zip)
        return false;
    std::vector<EntrySource> sources(entries.size());
    const bool oneFile = std::count_if(entries.begin(), entries.end(), [](const ArchiveEntry &e) {
                             return !e.path.empty();
                         }) == 1;
    // Pieces start in the order they are written, across the entries. Declared after the
    // sources: pieces still in flight after a failure end before the files they read close.
    std::deque<std::future<DeflatedPiece>> inFlight;
    std::size_t startEntry = 0;
    int64_t startPiece = 0;
    bool openFailed = false;
    auto startNext = [&] {
        while (startEntry < sources.size()) {
            EntrySource &source = sources[startEntry];
            if (source.pieces < 0 && (openFailed || !source.open(entries[startEntry]))) {
                openFailed = true;
                return false;
            }
            if (startPiece < source.pieces)
                break;
            ++startEntry, startPiece = 0;
        }
        if (startEntry == sources.size() || inFlight.size() >= kInFlight)
            return false;
        const EntrySource &source = sources[startEntry];
        const int64_t piece = startPiece++;
        // A lone piece is deflated on this thread; without a thread to be had, a piece is
        // deflated when its turn comes.
        const std::launch policy = oneFile && source.pieces == 1
                                       ? std::launch::deferred
                                       : std::launch::async | std::launch::deferred;
        inFlight.push_back(std::async(policy, deflatePiece, std::cref(source.file),
                                      piece * kPieceSize, pieceLength(source.size, piece),
                                      startPiece == source.pieces));
        return true;
    };
    auto nextPiece = [&] {
        while (startNext()) {
        }
        DeflatedPiece piece = inFlight.front().get();
        inFlight.pop_front();
        return piece;
    };
    bool ok = true;
    for (std::size_t i = 0; ok && i < entries.size(); ++i) {
        // Every entry before this one has all its pieces started: this one is opened now.
        while (startNext()) {
        }
        EntrySource &source = sources[i];
        if (source.pieces < 0)
            return false;
        if (entries[i].path.empty()) {
            ok = addFolder(entries[i].name);
            continue;
        }
        if (source.size < 0)
            continue;
        if (!entries[i].optional) {
            ok = writeEntry(m_zip, entries[i].name, source.size, nextPiece);
        } else {
            // An optional file is read whole before its entry begins: one that fails partway
            // is then left out as if it could not be opened, and no entry is half written.
            std::vector<DeflatedPiece> pieces;
            bool readable = true;
            for (int64_t taken = 0; taken < source.pieces; ++taken) {
                DeflatedPiece piece = nextPiece();
                readable = readable && piece.ok;
                if (readable)
                    pieces.push_back(std::move(piece));
            }
            auto held = pieces.begin();
            ok = !readable || writeEntry(m_zip, entries[i].name, source.size,
                                         [&] { return std::move(*held++); });
        }
        // All its pieces are done.
        if (ok)
            source.file.close();
    }
    return ok;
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
