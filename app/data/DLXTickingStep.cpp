#include "DLXTickingStep.h"

#include <chrono>
#include <future>
#include <thread>

bool DLXTickingStep::run(const std::function<bool()> &step, const std::function<void()> &tick,
                         int intervalMs)
{
    std::packaged_task<bool()> task(step);
    std::future<bool> result = task.get_future();
    std::thread worker(std::move(task));
    // Joined on every way out: a tick that throws leaves no thread running the step.
    struct Join
    {
        std::thread &worker;
        ~Join() { worker.join(); }
    } join{worker};
    while (result.wait_for(std::chrono::milliseconds(intervalMs)) != std::future_status::ready) {
        if (tick)
            tick();
    }
    return result.get();
}
