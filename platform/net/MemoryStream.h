// A byte stream in memory: written at its end, read from a read position.
#pragma once

#include "ByteStream.h"

#include <vector>

namespace CorvaneNet {

class MemoryStream : public ByteStream
{
public:
    explicit MemoryStream(std::uint64_t initialSize = 0);
    explicit MemoryStream(std::vector<char> bytes);

    unsigned long Read(void *data, unsigned long length) override;
    unsigned long Write(const void *data, unsigned long length) override;
    std::uint64_t BytesLeft() const override { return m_bytes.size() - m_readPosition; }

    void SetReadPosition(std::uint64_t position);
    std::uint64_t ReadPosition() const { return m_readPosition; }
    const std::vector<char> &Bytes() const { return m_bytes; }
    std::vector<char> TakeBytes();
    void Clear();

private:
    std::vector<char> m_bytes;
    std::uint64_t m_readPosition = 0;
};

} // namespace CorvaneNet
