// A long step that reports no progress of its own (a database commit, a file sync) runs on a
// worker thread while the calling thread calls a tick at an interval, so that a progress bar fed
// by the ticks keeps moving. The step must not touch what the ticks touch.
#pragma once

#include <functional>

class DLXTickingStep
{
public:
    // Runs 'step' on a worker thread and calls 'tick' on this thread every 'intervalMs' until it
    // has ended; answers its result or throws its exception here. The worker has ended when this
    // returns, also when a tick throws.
    static bool run(const std::function<bool()> &step, const std::function<void()> &tick,
                    int intervalMs);
};
