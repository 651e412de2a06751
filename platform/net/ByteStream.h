// A stream of values for remote calls. Every value is little-endian; a wide string is an int32
// count of UTF-16 code units followed by the units. Reads are checked: a value or a count that
// needs more bytes than remain throws StreamError, so a short or lying stream never allocates or
// reads beyond its end.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace CorvaneNet {

class StreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ByteStream
{
public:
    virtual ~ByteStream() = default;

    // Raw bytes; Read throws StreamError when fewer than 'length' bytes remain.
    virtual unsigned long Read(void *data, unsigned long length) = 0;
    virtual unsigned long Write(const void *data, unsigned long length) = 0;
    // Bytes between the read position and the end.
    virtual std::uint64_t BytesLeft() const = 0;

    unsigned long WriteVal(bool value);
    unsigned long WriteVal(char value);
    unsigned long WriteVal(unsigned char value);
    unsigned long WriteVal(short value);
    unsigned long WriteVal(unsigned short value);
    unsigned long WriteVal(int value);
    unsigned long WriteVal(unsigned int value);
    unsigned long WriteVal(std::int64_t value);
    unsigned long WriteVal(std::uint64_t value);
    unsigned long WriteVal(float value);
    unsigned long WriteVal(double value);
    // One UTF-16 code unit.
    unsigned long WriteVal(wchar_t value);
    unsigned long WriteVal(const std::wstring &value);

    unsigned long ReadVal(bool &value);
    unsigned long ReadVal(char &value);
    unsigned long ReadVal(unsigned char &value);
    unsigned long ReadVal(short &value);
    unsigned long ReadVal(unsigned short &value);
    unsigned long ReadVal(int &value);
    unsigned long ReadVal(unsigned int &value);
    unsigned long ReadVal(std::int64_t &value);
    unsigned long ReadVal(std::uint64_t &value);
    unsigned long ReadVal(float &value);
    unsigned long ReadVal(double &value);
    unsigned long ReadVal(wchar_t &value);
    unsigned long ReadVal(std::wstring &value);

    // A length read from the stream, refused when negative or larger than what remains.
    std::uint32_t checkedLength(std::int64_t length, std::uint64_t unitSize = 1) const;

private:
    template<class T>
    unsigned long writeRaw(T value);
    template<class T>
    unsigned long readRaw(T &value);
};

} // namespace CorvaneNet
