#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ikat {

// An owned POSIX file descriptor with whole-buffer reads and writes.
class RawFile
{
public:
    RawFile() = default;
    explicit RawFile(int fd)
        : m_fd(fd)
    {}
    ~RawFile() { close(); }
    RawFile(RawFile &&other) noexcept;
    RawFile &operator=(RawFile &&other) noexcept;
    RawFile(const RawFile &) = delete;
    RawFile &operator=(const RawFile &) = delete;

    enum class Mode { Read, ReadWrite, ReadWriteExisting };
    static RawFile open(const std::string &path, Mode mode);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // True only when every byte was written.
    bool writeAll(const void *data, std::size_t length);
    // The number of bytes read; fewer than asked only at the end of the file; -1 on error.
    int64_t read(void *data, std::size_t length);
    int64_t readAt(void *data, std::size_t length, int64_t offset) const;
    bool seek(int64_t position);
    bool seekToEnd();
    int64_t size() const;
    bool sync();
    bool close();

private:
    int m_fd = -1;
};

} // namespace ikat
