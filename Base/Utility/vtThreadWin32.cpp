/*
 * Runs a function on a pthread that waits at a gate until resume opens it. Owner and thread share
 * one Start block, whose mutex guards the three flags and whose condition variable announces their
 * changes. wait joins the thread once finished is set and drops the block; resume and nativeHandle
 * then answer as if there were no thread. Destroying an object that was never resumed opens the
 * gate with cancelled set, so the thread ends without calling the function.
 */
#include "vtThreadWin32.h"

#include "vtWait.h"

#include <algorithm>
#include <climits>
#include <pthread.h>

namespace vtutil {

// Shared by the owner and the new thread, which holds its own reference while it runs.
struct vtThreadWin32::Start
{
    vtThreadFunction function = nullptr;
    void *userData = nullptr;
    pthread_t thread{};
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;  // the gate is open
    bool cancelled = false; // opened to end without running
    bool finished = false;
};

void *vtThreadWin32::run(void *parameter)
{
    auto *holder = static_cast<std::shared_ptr<Start> *>(parameter);
    // Declared before the lock, so the mutex is unlocked before this reference, perhaps the last,
    // is dropped.
    const std::shared_ptr<Start> start = std::move(*holder);
    delete holder;
    std::unique_lock<std::mutex> lock(start->mutex);
    start->changed.wait(lock, [&] { return start->released; });
    unsigned exitCode = 0;
    if (!start->cancelled) {
        // Unlocked while the function runs, so that resume and a timed wait can take the mutex
        // meanwhile.
        lock.unlock();
        exitCode = start->function(start->userData);
        lock.lock();
    }
    start->finished = true;
    start->changed.notify_all();
    return reinterpret_cast<void *>(static_cast<std::uintptr_t>(exitCode));
}

bool vtThreadWin32::launch(const std::shared_ptr<Start> &start, std::size_t stackSize)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    // Like the Windows call, a size below the system's smallest stack is raised to it.
    bool made = stackSize == 0 ||
                pthread_attr_setstacksize(&attributes,
                                          std::max<std::size_t>(stackSize, PTHREAD_STACK_MIN)) == 0;
    if (made) {
        // The new thread deletes the holder; only when pthread_create fails is it still ours to
        // delete.
        auto *holder = new std::shared_ptr<Start>(start);
        made = pthread_create(&start->thread, &attributes, run, holder) == 0;
        if (!made)
            delete holder;
    }
    pthread_attr_destroy(&attributes);
    return made;
}

vtThreadWin32::vtThreadWin32(std::size_t stackSize, vtThreadFunction function, void *userData)
    : m_start(std::make_shared<Start>())
{
    m_start->function = function;
    m_start->userData = userData;
    if (!launch(m_start, stackSize))
        m_start.reset();
}

vtThreadWin32::~vtThreadWin32()
{
    if (!m_start)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_start->mutex);
        if (!m_start->released) {
            m_start->released = true;
            m_start->cancelled = true;
            m_start->changed.notify_all();
        }
    }
    // Blocks until a running function has returned, so the object must not be destroyed from
    // inside its own function.
    wait(vtInfinite);
}

int vtThreadWin32::resume()
{
    if (!m_start)
        return -1;
    const std::lock_guard<std::mutex> lock(m_start->mutex);
    // The gate never closes again, so later calls change nothing.
    if (m_start->released)
        return 0;
    m_start->released = true;
    m_start->changed.notify_all();
    return 1;
}

bool vtThreadWin32::wait(unsigned milliseconds)
{
    if (!m_start)
        return false;
    {
        // The lock ends with this block, since the reset below may free the mutex it holds.
        std::unique_lock<std::mutex> lock(m_start->mutex);
        if (!waitUntilReady(m_start->changed, lock, milliseconds,
                            [&] { return m_start->finished; }))
            return false;
    }
    pthread_join(m_start->thread, nullptr);
    m_start.reset();
    return true;
}

void vtThreadWin32::setPriority(int priority)
{
    m_priority = priority;
}

std::uintptr_t vtThreadWin32::nativeHandle() const
{
    return m_start ? static_cast<std::uintptr_t>(m_start->thread) : 0;
}

vtThread *createThread(std::size_t stackSize, vtThreadFunction function, void *userData)
{
    return new vtThreadWin32(stackSize, function, userData);
}

void destroyThread(vtThread *thread)
{
    delete thread;
}

} // namespace vtutil
