/*
 * Wraps POSIX file calls so that callers see whole transfers: reads and writes that are cut short
 * or interrupted by a signal are continued. One object owns one descriptor; a move hands it over
 * and leaves -1 behind, and close or the destructor releases it. Failures come back as false or
 * -1, except that open reports them through isOpen.
 */
#include "RawFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ikat {

RawFile::RawFile(RawFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{}

RawFile &RawFile::operator=(RawFile &&other) noexcept
{
    // Moving onto itself must not close the descriptor that is being kept.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RawFile RawFile::open(const std::string &path, Mode mode)
{
    const int flags = mode == Mode::Read ? O_RDONLY : O_RDWR;
    return RawFile(::open(path.c_str(), flags | O_CLOEXEC));
}

bool RawFile::writeAll(const void *data, std::size_t length)
{
    const auto *bytes = static_cast<const char *>(data);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace {

// Calls readSome(buffer, length, done) until length bytes arrived or the file ended.
template<class ReadSome>
int64_t readFully(void *data, std::size_t length, ReadSome readSome)
{
    auto *bytes = static_cast<char *>(data);
    std::size_t total = 0;
    while (total < length) {
        const ssize_t got = readSome(bytes + total, length - total, total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return static_cast<int64_t>(total);
}

} // namespace

int64_t RawFile::read(void *data, std::size_t length)
{
    return readFully(data, length, [&](char *to, std::size_t count, std::size_t) {
        return ::read(m_fd, to, count);
    });
}

// Each pread starts past what has arrived: with offset 100 and 30 of 50 bytes read, the next asks
// for 20 at 130. The file position does not move.
int64_t RawFile::readAt(void *data, std::size_t length, int64_t offset) const
{
    return readFully(data, length, [&](char *to, std::size_t count, std::size_t done) {
        return ::pread(m_fd, to, count, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    });
}

// A negative position is refused first, because -1 would equal lseek's own error result.
bool RawFile::seek(int64_t position)
{
    return position >= 0 && ::lseek(m_fd, static_cast<off_t>(position), SEEK_SET) == position;
}

bool RawFile::seekToEnd()
{
    return ::lseek(m_fd, 0, SEEK_END) >= 0;
}

int64_t RawFile::size() const
{
    struct stat info
    {};
    return ::fstat(m_fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

bool RawFile::sync()
{
    return ::fsync(m_fd) == 0;
}

bool RawFile::close()
{
    if (m_fd < 0)
        return true;
    // The descriptor is forgotten even when ::close fails, so it is never closed twice.
    const bool ok = ::close(std::exchange(m_fd, -1)) == 0;
    return ok;
}

} // namespace ikat
