#pragma once

#include "IDataReader.h"

// Reads a memory block it does not own (typically a mapped file). Never fails: a read that
// would pass the end copies nothing and moves to the end.
class CMemoryReader : public IDataReader
{
public:
    CMemoryReader(const uint8_t *data, int64_t size, const uint64_t *totalSize = nullptr)
        : m_data(data)
        , m_size(size)
        , m_totalSize(totalSize)
    {}

    int read(void *destination, uint32_t count) override;
    void seek(int64_t position) override;
    int64_t skip(int64_t count) override;
    int64_t back(int64_t count) override;
    IDataReader *createSubReader(int64_t length) override;
    int64_t size() const override { return m_size; }
    int64_t position() const override { return m_position; }
    void rewind() override { m_position = 0; }
    void close() override {}
    int64_t totalSize() const override;

private:
    const uint8_t *m_data;
    int64_t m_position = 0;
    int64_t m_size;
    const uint64_t *m_totalSize;
};
