// Moves an observer's progress bar over long passes through records: a step every few thousand
// records, so that the bar keeps moving without slowing the pass.
#pragma once

class IDLXBizObserver;

class DLXProgressTicker
{
public:
    // Starts the bar at 0 of total (no bar without an observer).
    DLXProgressTicker(IDLXBizObserver *observer, int total);

    void advance(int count = 1);

private:
    IDLXBizObserver *m_observer;
    int m_done = 0;
    int m_shown = 0;
};
