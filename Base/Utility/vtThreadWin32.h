// The utility library's thread, over POSIX threads; it keeps its original name.
#pragma once

#include "vtThread.h"

#include <cstddef>
#include <memory>

namespace vtutil {

using vtThreadFunction = unsigned (*)(void *userData);

class vtThreadWin32 : public vtThread
{
public:
    // The thread is made at once but waits at a gate until resume(). stackSize 0 takes the
    // system's default.
    vtThreadWin32(std::size_t stackSize, vtThreadFunction function, void *userData);
    // Waits for a running thread to end; a thread never resumed ends without running.
    ~vtThreadWin32() override;
    vtThreadWin32(const vtThreadWin32 &) = delete;
    vtThreadWin32 &operator=(const vtThreadWin32 &) = delete;

    int resume() override;
    bool wait(unsigned milliseconds) override;
    // 0 above normal, 1 normal, 2 below normal. Only stored: threads of the normal scheduling
    // policy here have one priority level.
    void setPriority(int priority) override;
    int priority() const override { return m_priority; }
    std::uintptr_t nativeHandle() const override;

private:
    struct Start;
    static void *run(void *start);
    static bool launch(const std::shared_ptr<Start> &start, std::size_t stackSize);

    std::shared_ptr<Start> m_start; // null when the thread could not be made or was waited for
    int m_priority = 1;
};

vtThread *createThread(std::size_t stackSize, vtThreadFunction function, void *userData);
void destroyThread(vtThread *thread);

} // namespace vtutil
