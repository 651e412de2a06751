#include "PartedReader.h"

#include "../store/IfcDocument.h"
#include "Reader.h"
#include <UsableProcessors.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace Stepweave::QVIFC {

namespace {

// Below this a part's fixed costs (a thread, buffers, a half-filled arena block) outweigh it.
constexpr size_t kSmallestPart = size_t(1) << 18;
constexpr size_t kSmallestFile = 2 * kSmallestPart;
// Parts per thread when the size is chosen: threads that finish early take more.
constexpr size_t kPartsPerThread = 4;
constexpr unsigned kMostThreads = 16;
// A part's tokenizer buffers: a part is mostly smaller than the buffers of a read in one pass.
constexpr size_t kPartStretch = size_t(1) << 18;
// The search for where an instance begins reads this much at a time.
constexpr size_t kSearchWindow = 4096;
// How far before a part's nominal start the search looks for the ";" that ends an instance.
constexpr size_t kLookBack = 64;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class Match { No, Yes, CutOff };

// Whether ";", blanks, "#", digits, blanks and "=" begin at p; where the "#" is when they do.
Match matchInstanceStart(const char *p, const char *end, const char *&hash)
{
    const char *q = p + 1;
    while (q < end && isBlank(*q))
        ++q;
    if (q >= end)
        return Match::CutOff;
    if (*q != '#')
        return Match::No;
    hash = q++;
    const char *const digits = q;
    while (q < end && isDecimalDigit(*q))
        ++q;
    if (q >= end)
        return Match::CutOff;
    if (q == digits)
        return Match::No;
    while (q < end && isBlank(*q))
        ++q;
    if (q >= end)
        return Match::CutOff;
    return *q == '=' ? Match::Yes : Match::No;
}

} // namespace

ReadSplit ReadSplit::forThisMachine()
{
    ReadSplit split;
    split.threads = std::min(usableProcessorCount(), kMostThreads);
    split.smallestFile = kSmallestFile;
    return split;
}

PartedReader::PartedReader(size_t size, ReadAt readAt, const ReadSplit &split)
    : m_size(size)
    , m_readAt(std::move(readAt))
    , m_split(split)
{}

bool PartedReader::read(IfcDocument &document)
{
    if (m_split.threads < 2 || m_size < m_split.smallestFile)
        return false;
    size_t dataStart = 0;
    if (!readStart(document, dataStart))
        return false;
    cut(dataStart);
    if (m_parts.size() < 2)
        return false;
    m_document = &document;
    struct Release
    {
        void operator()(IfcDocument *part) const { part->release(); }
    };
    std::vector<std::unique_ptr<IfcDocument, Release>> parts;
    std::vector<std::thread> threads;
    bool filed = false;
    try {
        for (size_t i = std::min<size_t>(m_split.threads, m_parts.size()); i > 0; --i) {
            std::unique_ptr<IfcDocument, Release> part(
                new IfcDocument(IfcDocument::PartOf{}, document));
            parts.push_back(std::move(part));
            try {
                threads.emplace_back([this, part = parts.back().get()] { work(*part); });
            } catch (const std::system_error &) {
                // At the process's thread limit: fewer threads, or the read in one pass.
                parts.pop_back();
                break;
            }
        }
        filed = !threads.empty() && fileParts();
        if (filed) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_filed = true;
            }
            m_progress.notify_all();
            numberParts();
        }
    } catch (...) {
        keepError();
    }
    if (!filed)
        fail();
    for (std::thread &thread : threads)
        thread.join();
    if (m_error)
        std::rethrow_exception(m_error);
    for (const auto &part : parts)
        document.adoptArena(*part);
    return filed && document.typeSpellingsAgree();
}

// The header is read in one pass; the instances begin with the token after "DATA;".
bool PartedReader::readStart(IfcDocument &document, size_t &dataStart)
{
    Tokenizer tokenizer(inputFrom(0, m_size), Tokenizer::Mode::ExchangeFile);
    if (tokenizer.badByteOrderMark())
        return false;
    Reader reader(tokenizer, document, nullptr);
    if (reader.parseStart() != 0 || reader.nextToken().kind != EntityName)
        return false;
    dataStart = reader.nextToken().pos;
    m_utf8 = tokenizer.utf8();
    return true;
}

void PartedReader::cut(size_t dataStart)
{
    const size_t threads = m_split.threads;
    const size_t partBytes = m_split.partBytes
                                 ? m_split.partBytes
                                 : std::max(kSmallestPart, m_size / (threads * kPartsPerThread));
    std::vector<size_t> starts{dataStart};
    for (size_t from = dataStart + partBytes; from < m_size; from += partBytes) {
        const size_t start = instanceStart(from, std::min(from + partBytes, m_size));
        if (start < m_size)
            starts.push_back(start);
    }
    m_parts.resize(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        m_parts[i].begin = starts[i];
        m_parts[i].end = i + 1 < starts.size() ? starts[i + 1] : m_size;
    }
}

// Where the first instance that seems to begin in [from, limit) begins; the file's size when
// none does.
size_t PartedReader::instanceStart(size_t from, size_t limit) const
{
    std::string window(kSearchWindow, '\0');
    // The ";" and blanks before the instance may lie before `from`.
    size_t at = from > kLookBack ? from - kLookBack : 0;
    while (at < limit) {
        const size_t got = m_readAt(at, window.data(), window.size());
        const char *const begin = window.data();
        const char *const end = begin + got;
        const char *next = end;
        for (const char *p = begin; p < end; ++p) {
            p = static_cast<const char *>(std::memchr(p, ';', static_cast<size_t>(end - p)));
            if (!p)
                break;
            const char *hash = nullptr;
            const Match match = matchInstanceStart(p, end, hash);
            if (match == Match::Yes && at + static_cast<size_t>(hash - begin) >= from) {
                const size_t start = at + static_cast<size_t>(hash - begin);
                return start < limit ? start : m_size;
            }
            // A candidate the window cuts off is looked at again from its ";".
            if (match == Match::CutOff && got == window.size() && p > begin) {
                next = p;
                break;
            }
        }
        if (got < window.size())
            break;
        at += static_cast<size_t>(next - begin);
    }
    return m_size;
}

Tokenizer::Input PartedReader::inputFrom(size_t offset, size_t end) const
{
    return [this, offset, end](char *buffer, size_t capacity) mutable {
        const size_t got =
            offset < end ? m_readAt(offset, buffer, std::min(capacity, end - offset)) : 0;
        offset += got;
        return got;
    };
}

void PartedReader::work(IfcDocument &part)
{
    try {
        readParts(part);
        numberParts();
    } catch (...) {
        keepError();
        fail();
    }
}

// The first failure of any thread is thrown on the caller's once the threads are done.
void PartedReader::keepError()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_error)
        m_error = std::current_exception();
}

void PartedReader::readParts(IfcDocument &part)
{
    Tokenizer tokenizer(Tokenizer::Mode::ExchangeFile, kPartStretch);
    Reader reader(tokenizer, part, nullptr);
    for (;;) {
        const size_t index = m_nextPart++;
        if (index >= m_parts.size())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_failed)
                return;
        }
        Part &read = m_parts[index];
        readPart(read, index + 1 == m_parts.size(), tokenizer, reader);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            part.endPart(read.made);
            read.read = true;
            m_failed = m_failed || !read.ok;
        }
        m_progress.notify_all();
    }
}

void PartedReader::readPart(Part &part, bool last, Tokenizer &tokenizer, Reader &reader)
{
    // A part's text runs just past the next part's "#" and first digit: enough to see that an
    // instance begins there.
    tokenizer.read(inputFrom(part.begin, last ? m_size : std::min(part.end + 2, m_size)), m_utf8);
    reader.restart();
    const size_t length = part.end - part.begin;
    const int errors = reader.parseInstances(length, last);
    const Token &next = reader.nextToken();
    part.ok = errors == 0 && (last || (next.kind == EntityName && next.pos == length));
}

void PartedReader::fail()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failed = true;
    }
    m_progress.notify_all();
}

// Files the parts in file order as they are read, while later ones are still being read.
bool PartedReader::fileParts()
{
    size_t first = 0;
    for (Part &part : m_parts) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_progress.wait(lock, [&] { return part.read || m_failed; });
            if (!part.read || !part.ok)
                return false;
        }
        part.first = first;
        first += part.made.count;
        if (!m_document->fileMade(part.made))
            return false;
    }
    return true;
}

// Once every part is filed, the threads number the instances part by part.
void PartedReader::numberParts()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_progress.wait(lock, [&] { return m_filed || m_failed; });
        if (m_failed)
            return;
    }
    for (size_t index; (index = m_nextNumbered++) < m_parts.size();)
        m_document->numberMade(m_parts[index].made, m_parts[index].first);
}

} // namespace Stepweave::QVIFC
