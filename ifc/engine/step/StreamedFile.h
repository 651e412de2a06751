// A file read in pieces, for readers that keep only what they still need: a file of any size
// costs no more memory than the pieces. The file is read, not mapped: when another program cuts
// it short during the read, the input just ends early and cutShort() says so, where a mapping
// would kill the process at the first lost page. Several threads may read pieces at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>

namespace Stepweave::QVIFC {

class StreamedFile
{
public:
    StreamedFile() = default;
    ~StreamedFile();
    StreamedFile(const StreamedFile &) = delete;
    StreamedFile &operator=(const StreamedFile &) = delete;

    // False when the path names no regular file that can be read.
    bool open(const char *path);
    // The file's size when it was opened.
    size_t size() const { return m_size; }
    // Fills at most `capacity` bytes with the file's next bytes; 0 at its end.
    size_t read(char *buffer, size_t capacity);
    // Fills at most `capacity` bytes with the file's bytes from `offset`; 0 at its end. Safe to
    // call from several threads at once.
    size_t readAt(size_t offset, char *buffer, size_t capacity);
    // True when the file ended before the size it had when it was opened.
    bool cutShort() const { return m_cutShort; }

private:
    size_t readFully(size_t offset, char *buffer, size_t wanted);

    std::FILE *m_file = nullptr;
    size_t m_size = 0;
    size_t m_read = 0;
    std::atomic<bool> m_cutShort = false;
};

} // namespace Stepweave::QVIFC
