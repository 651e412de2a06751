// Gives tcmalloc its memory from the system in runs of whole 2 MiB pages that the kernel may
// back with huge pages. A large conversion grows its heap by gigabytes; taken 4 KiB page by
// page, every page's first touch is a fault of its own, and on a virtual machine those faults
// cost a third of the conversion's time. Built into the programs that link tcmalloc (see
// cmake/LoftwiseAllocator.cmake); it installs itself while the program starts.
#include <gperftools/malloc_extension.h>

#include <sys/mman.h>

#include <cstdint>

namespace {

#ifdef MADV_HUGEPAGE

constexpr std::size_t kHugePage = std::size_t(2) << 20;

class HugePageHeap : public SysAllocator
{
public:
    explicit HugePageHeap(SysAllocator *fallback)
        : m_fallback(fallback)
    {}

    void *Alloc(std::size_t size, std::size_t *actualSize, std::size_t alignment) override
    {
        if (alignment > kHugePage || size > SIZE_MAX - 2 * kHugePage)
            return m_fallback->Alloc(size, actualSize, alignment);
        const std::size_t length = (size + kHugePage - 1) & ~(kHugePage - 1);
        // One huge page more than needed, so that an aligned run fits; the ends are given back.
        void *mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return m_fallback->Alloc(size, actualSize, alignment);
        char *const raw = static_cast<char *>(mapped);
        char *const run = reinterpret_cast<char *>(
            (reinterpret_cast<std::uintptr_t>(raw) + kHugePage - 1) & ~(kHugePage - 1));
        if (run > raw)
            munmap(raw, std::size_t(run - raw));
        munmap(run + length, std::size_t(raw + kHugePage - run));
        // Only advice: without huge pages the run is ordinary memory.
        madvise(run, length, MADV_HUGEPAGE);
        if (actualSize)
            *actualSize = length;
        return run;
    }

private:
    SysAllocator *m_fallback;
};

struct Installer
{
    Installer()
    {
        MallocExtension *const extension = MallocExtension::instance();
        static HugePageHeap heap(extension->GetSystemAllocator());
        extension->SetSystemAllocator(&heap);
    }
} const installer;

#endif

} // namespace
