#include "StreamedFile.h"

#include <algorithm>
#include <filesystem>
#include <limits>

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
    // Bytes a file grew by after opening are not read: the size at opening is the file.
    const size_t wanted = std::min(capacity, m_size - m_read);
    if (!m_file || wanted == 0)
        return 0;
    const size_t got = std::fread(buffer, 1, wanted, m_file);
    m_read += got;
    if (got < wanted) {
        m_cutShort = true;
        std::fclose(m_file);
        m_file = nullptr;
    }
    return got;
}

} // namespace Stepweave::QVIFC
