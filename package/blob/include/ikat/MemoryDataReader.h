#pragma once

#include <IDataReader.h>

#include <cstdint>
#include <stdexcept>

namespace ikat {

// A malformed geometry blob; the message says what was wrong.
class BlobError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The blob decoder's reader over a memory block it does not own. Unlike CMemoryReader it
// trusts nothing it is asked: reads stop at the end (returning fewer bytes) and seeking,
// skipping, moving back or taking a sub-reader past either end throws BlobError.
class MemoryDataReader : public IDataReader
{
public:
    MemoryDataReader(const uint8_t *data, int64_t size)
        : m_data(data)
        , m_size(size)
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
    int64_t totalSize() const override { return m_size; }

private:
    const uint8_t *m_data;
    int64_t m_size;
    int64_t m_position = 0;
};

} // namespace ikat
