// Bump allocation from large blocks that all die together with their owner; nothing is given
// back one by one. Objects placed here must not need their destructors run.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Stepweave {

class BlockArena
{
public:
    explicit BlockArena(size_t blockSize = 1 << 20)
        : m_blockSize(blockSize)
    {}

    void *allocate(size_t size, size_t align = alignof(std::max_align_t))
    {
        size_t offset = (m_used + align - 1) & ~(align - 1);
        if (!m_current || offset + size > m_capacity) {
            // A request larger than a block gets a block of its own.
            m_capacity = size > m_blockSize ? size : m_blockSize;
            m_blocks.emplace_back(new char[m_capacity]);
            m_current = m_blocks.back().get();
            offset = 0;
        }
        m_used = offset + size;
        return m_current + offset;
    }

    template<typename T>
    T *allocateArray(size_t count)
    {
        return count ? static_cast<T *>(allocate(sizeof(T) * count, alignof(T))) : nullptr;
    }

    char *copyText(const char *text, size_t length)
    {
        char *out = allocateArray<char>(length + 1);
        std::memcpy(out, text, length);
        out[length] = '\0';
        return out;
    }

private:
    size_t m_blockSize;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_current = nullptr;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

} // namespace Stepweave
