#pragma once

#include "IDataReader.h"

// Reads a range of an open file (a descriptor it neither owns nor closes), keeping the file
// pointer in step with its position. A refused file-pointer move throws DataReaderError.
class FileReader : public IDataReader
{
public:
    FileReader(int fd, int64_t base, int64_t size)
        : m_fd(fd)
        , m_base(base)
        , m_size(size)
    {}

    // Advances the position by count even when fewer bytes arrive; returns the bytes read.
    int read(void *destination, uint32_t count) override;
    void seek(int64_t position) override;
    int64_t skip(int64_t count) override;
    int64_t back(int64_t count) override;
    IDataReader *createSubReader(int64_t length) override;
    int64_t size() const override { return m_size; }
    int64_t position() const override { return m_position; }
    void rewind() override;
    void close() override;
    int64_t totalSize() const override;

private:
    void moveTo(int64_t offset, int whence, const char *failure);

    int m_fd;
    int64_t m_base;
    int64_t m_size;
    int64_t m_position = 0;
};
