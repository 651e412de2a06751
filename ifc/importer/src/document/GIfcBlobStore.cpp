#include "document/GIfcBlobStore.h"

#include <unistd.h>

GIfcBlobStore::GIfcBlobStore()
    : m_file(std::tmpfile())
{}

GIfcBlobStore::~GIfcBlobStore()
{
    if (m_file)
        std::fclose(m_file);
}

std::shared_ptr<const GIfcBlob> GIfcBlobStore::add(const uint8_t *bytes, int32_t size)
{
    if (m_file && m_writable && size > 0) {
        if (std::fwrite(bytes, 1, static_cast<size_t>(size), m_file) == static_cast<size_t>(size)) {
            const int64_t offset = m_end;
            m_end += size;
            m_unflushed = true;
            return std::make_shared<const GIfcBlob>(shared_from_this(), offset, size);
        }
        m_writable = false;
    }
    return std::make_shared<const GIfcBlob>(std::vector<uint8_t>(bytes, bytes + size));
}

bool GIfcBlobStore::read(int64_t offset, int32_t size, uint8_t *into) const
{
    if (!m_file)
        return false;
    if (m_unflushed) {
        if (std::fflush(m_file) != 0)
            return false;
        m_unflushed = false;
    }
    const int fd = fileno(m_file);
    int64_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, static_cast<size_t>(size - done),
                                    static_cast<off_t>(offset + done));
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}
