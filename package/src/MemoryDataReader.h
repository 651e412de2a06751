#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace ikat {

// A malformed geometry blob; the message says what was wrong.
class BlobError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The package library's reader over a byte source.
class IDataReader
{
public:
    virtual ~IDataReader() = default;
    virtual uint32_t read(void *destination, uint32_t length) = 0;
    virtual void seek(int64_t position) = 0;
    // Returns the position before the skip.
    virtual int64_t skip(int64_t count) = 0;
    // A reader over the next length bytes, starting at its position 0; this one does not move.
    virtual std::unique_ptr<IDataReader> createSubReader(int64_t length) = 0;
    virtual int64_t size() const = 0;
    virtual int64_t position() const = 0;
    virtual void rewind() = 0;
    virtual void close() = 0;

    int64_t remaining() const { return size() - position(); }
};

// Reads a memory block it does not own. Reads stop at the end (returning fewer bytes);
// seeking, skipping or taking a sub-reader past the end throws BlobError.
class MemoryDataReader : public IDataReader
{
public:
    MemoryDataReader(const uint8_t *data, int64_t size)
        : m_data(data)
        , m_size(size)
    {}

    uint32_t read(void *destination, uint32_t length) override;
    void seek(int64_t position) override;
    int64_t skip(int64_t count) override;
    std::unique_ptr<IDataReader> createSubReader(int64_t length) override;
    int64_t size() const override { return m_size; }
    int64_t position() const override { return m_position; }
    void rewind() override { m_position = 0; }
    void close() override {}

private:
    const uint8_t *m_data;
    int64_t m_size;
    int64_t m_position = 0;
};

} // namespace ikat
