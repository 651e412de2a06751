// Bump allocation from large blocks that all die together with their owner; nothing is given
// back one by one. Objects placed here must not need their destructors run.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Stepweave {

class BlockArena
{
public:
    // Blocks of one huge page: a large file fills hundreds of them, and a fault per small page
    // costs more than reading the file.
    static constexpr size_t kDefaultBlockSize = 2 << 20;

    explicit BlockArena(size_t blockSize = kDefaultBlockSize)
        : m_blockSize(blockSize)
    {}

    void *allocate(size_t size, size_t align = alignof(std::max_align_t))
    {
        size_t offset = (m_used + align - 1) & ~(align - 1);
        if (!m_current || offset + size > m_capacity) {
            // A request larger than a block gets a block of its own.
            m_capacity = size > m_blockSize ? size : m_blockSize;
            m_blocks.emplace_back(newBlock(m_capacity));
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

    // Takes over the other arena's blocks, which then die with this one; the other is left empty.
    void adopt(BlockArena &other)
    {
        for (auto &block : other.m_blocks)
            m_blocks.push_back(std::move(block));
        other.m_blocks.clear();
        other.m_current = nullptr;
        other.m_capacity = 0;
        other.m_used = 0;
    }

private:
    struct FreeBlock
    {
        void operator()(char *block) const { std::free(block); }
    };

    static char *newBlock(size_t size)
    {
        void *block = size % kDefaultBlockSize == 0 ? std::aligned_alloc(kDefaultBlockSize, size)
                                                    : std::malloc(size);
        if (!block)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (size % kDefaultBlockSize == 0)
            madvise(block, size, MADV_HUGEPAGE);
#endif
        return static_cast<char *>(block);
    }

    size_t m_blockSize;
    std::vector<std::unique_ptr<char, FreeBlock>> m_blocks;
    char *m_current = nullptr;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

} // namespace Stepweave
