// A blocking call to the data server runs on a worker thread while the calling thread waits
// here: plainly in a program without widgets or off the GUI thread; in the program, a call that
// takes longer than a moment shows a wait window whose Cancel ends it. Tests put their own
// waiter in place.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

class DLXRemoteCallWait
{
public:
    // One call in flight, as its waiter sees it.
    class Call
    {
    public:
        explicit Call(std::function<void()> cancel);
        // Blocks up to 'milliseconds' (-1: until the call has ended); true when it has ended.
        bool waitFor(int milliseconds);
        // Asks the call to end; it ends soon after, as cancelled.
        void cancel();
        bool wasCancelled() const;
        // Runs 'notify' once the call has ended, on the worker's thread (on the caller's
        // thread at once when it has ended already).
        void whenDone(std::function<void()> notify);
        // The worker's end of the call.
        void finish();

    private:
        mutable std::mutex m_mutex;
        std::condition_variable m_ended;
        std::function<void()> m_cancel;
        std::function<void()> m_notify;
        bool m_done = false;
        bool m_cancelled = false;
    };
    using Waiter = std::function<void(Call &)>;

    // Runs 'work' on a worker thread and waits with the waiter in place; 'cancel' makes the work
    // end early. True when the call was cancelled; otherwise an exception of the work is thrown
    // here. The work has ended when this returns.
    static bool run(const std::function<void()> &work, const std::function<void()> &cancel);
    // Puts a waiter in place; answers the one before. An empty waiter is the default one.
    static Waiter setWaiter(Waiter waiter);
    // How long a call runs before the default waiter shows its window.
    static constexpr int WindowDelayMs = 400;
};
