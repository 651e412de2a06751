#include "StreamedFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <mutex>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define STEPWEAVE_HAS_PREAD 1
#endif

namespace Stepweave::QVIFC {

StreamedFile::~StreamedFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool StreamedFile::open(const char *path)
{
    // Only regular files: the size at opening is what the read expects.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > std::numeric_limits<size_t>::max())
        return false;
    m_size = static_cast<size_t>(size);
    m_file = std::fopen(path, "rb");
    return m_file != nullptr;
}

size_t StreamedFile::read(char *buffer, size_t capacity)
{
    const size_t got = readAt(m_read, buffer, capacity);
    m_read += got;
    return got;
}

size_t StreamedFile::readAt(size_t offset, char *buffer, size_t capacity)
{
    // Bytes a file grew by after opening are not read: the size at opening is the file.
    const size_t wanted = offset < m_size ? std::min(capacity, m_size - offset) : 0;
    if (!m_file || wanted == 0)
        return 0;
    const size_t got = readFully(offset, buffer, wanted);
    if (got < wanted)
        m_cutShort = true;
    return got;
}

size_t StreamedFile::readFully(size_t offset, char *buffer, size_t wanted)
{
#ifdef STEPWEAVE_HAS_PREAD
    const int descriptor = fileno(m_file);
    size_t got = 0;
    while (got < wanted) {
        const ssize_t n =
            pread(descriptor, buffer + got, wanted - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
#else
    // Without reads at an offset, a seek and a read take turns.
    static std::mutex seekMutex;
    std::lock_guard<std::mutex> lock(seekMutex);
#ifdef _WIN32
    // A long is 32 bits there: files beyond 2 GiB need the 64-bit seek.
    if (_fseeki64(m_file, static_cast<long long>(offset), SEEK_SET) != 0)
#else
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
#endif
        return 0;
    return std::fread(buffer, 1, wanted, m_file);
#endif
}

} // namespace Stepweave::QVIFC
