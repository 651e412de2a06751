// Blocks of one size freed on a thread, kept for that thread's next objects of the size instead
// of going back to the allocator one by one: the kernel makes and frees edges, loops and faces
// by the thousand per cut, and the allocator's own caches are too small for that. Under
// AddressSanitizer none are kept, so that a use after free still shows.
#pragma once

#include <cstddef>
#include <new>

namespace Stepweave {

template<size_t BlockSize>
class ThreadRecycler
{
public:
    static void *take() { return instance().takeBlock(); }
    static void give(void *block) noexcept
    {
        if (block)
            instance().giveBlock(block);
    }

private:
    ThreadRecycler() = default;
    ThreadRecycler(const ThreadRecycler &) = delete;
    ThreadRecycler &operator=(const ThreadRecycler &) = delete;
    ~ThreadRecycler()
    {
        while (m_free) {
            FreeBlock *next = m_free->next;
            ::operator delete(m_free);
            m_free = next;
        }
    }

    static ThreadRecycler &instance()
    {
        static thread_local ThreadRecycler recycler;
        return recycler;
    }

    // A kept block holds the link to the next one: keeping costs no memory of its own.
    struct FreeBlock
    {
        FreeBlock *next;
    };
    static_assert(BlockSize >= sizeof(FreeBlock), "a kept block holds a link");

    void *takeBlock()
    {
        if (!m_free)
            return ::operator new(BlockSize);
        FreeBlock *block = m_free;
        m_free = block->next;
        --m_kept;
        return block;
    }
    void giveBlock(void *block) noexcept
    {
        if (m_kept >= kKept) {
            ::operator delete(block);
            return;
        }
        m_free = ::new (block) FreeBlock{m_free};
        ++m_kept;
    }

#if defined(__SANITIZE_ADDRESS__)
    static constexpr size_t kKept = 0;
#else
    static constexpr size_t kKept = size_t(1) << 16;
#endif
    FreeBlock *m_free = nullptr; // the block given last, first
    size_t m_kept = 0;
};

// Class-wide operator new and delete of a kernel object through its size's recycler.
#define STEPWEAVE_RECYCLED(Class)                                                                  \
    static void *operator new(size_t)                                                              \
    {                                                                                              \
        return ThreadRecycler<sizeof(Class)>::take();                                              \
    }                                                                                              \
    static void operator delete(void *block) noexcept                                              \
    {                                                                                              \
        ThreadRecycler<sizeof(Class)>::give(block);                                                \
    }

// A standard allocator that takes small arrays (up to 128 bytes, in three size classes) from the
// thread's recyclers: the kernel's short edge lists come and go with every copy of a solid.
template<typename T>
class RecyclingAllocator
{
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template<typename U>
    RecyclingAllocator(const RecyclingAllocator<U> &) noexcept
    {}

    T *allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes <= 32)
            return static_cast<T *>(ThreadRecycler<32>::take());
        if (bytes <= 64)
            return static_cast<T *>(ThreadRecycler<64>::take());
        if (bytes <= 128)
            return static_cast<T *>(ThreadRecycler<128>::take());
        return static_cast<T *>(::operator new(bytes));
    }
    void deallocate(T *p, size_t n) noexcept
    {
        const size_t bytes = n * sizeof(T);
        if (bytes <= 32)
            ThreadRecycler<32>::give(p);
        else if (bytes <= 64)
            ThreadRecycler<64>::give(p);
        else if (bytes <= 128)
            ThreadRecycler<128>::give(p);
        else
            ::operator delete(p);
    }

    template<typename U>
    bool operator==(const RecyclingAllocator<U> &) const noexcept
    {
        return true;
    }
    template<typename U>
    bool operator!=(const RecyclingAllocator<U> &) const noexcept
    {
        return false;
    }
};

} // namespace Stepweave
