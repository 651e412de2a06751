// Moves an observer's progress bar over long passes through records: a step every hundredth of
// the passes (at most every few thousand records), so that the bar keeps moving without slowing
// the pass, and the bar at its end when the passes are done.
#pragma once

#include <functional>

class IDLXBizObserver;

class DLXProgressTicker
{
public:
    // Starts the bar at 0 of total (no bar without an observer).
    DLXProgressTicker(IDLXBizObserver *observer, int total);
    // Shows the bar at its end.
    ~DLXProgressTicker();

    DLXProgressTicker(const DLXProgressTicker &) = delete;
    DLXProgressTicker &operator=(const DLXProgressTicker &) = delete;

    void advance(int count = 1);
    // For work that tells how much of it is done so far: advances by what is new each time.
    std::function<void(int)> counter();

private:
    IDLXBizObserver *m_observer;
    int m_total;
    int m_stride;
    int m_done = 0;
    int m_shown = 0;
};
