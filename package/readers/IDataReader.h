#pragma once

#include <cstdint>
#include <stdexcept>

// Reads raw bytes sequentially from a bounded range. Positions are relative to the range start.
class IDataReader
{
public:
    virtual ~IDataReader() = default;
    // The number of bytes read.
    virtual int read(void *destination, uint32_t count) = 0;
    virtual void seek(int64_t position) = 0;
    // Returns the new position.
    virtual int64_t skip(int64_t count) = 0;
    virtual int64_t back(int64_t count) = 0;
    // A reader of the same kind over the next length bytes, owned by the caller.
    virtual IDataReader *createSubReader(int64_t length) = 0;
    virtual int64_t size() const = 0;
    virtual int64_t position() const = 0;
    virtual void rewind() = 0;
    virtual void close() = 0;
    // The size of the whole underlying source.
    virtual int64_t totalSize() const = 0;
};

// A refused file-pointer move of a FileReader; the text says which operation failed.
class DataReaderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
