#include "DLXProgressTicker.h"

#include "IDLXBizObserver.h"

namespace {

constexpr int kRecordsPerStep = 4096;

} // namespace

DLXProgressTicker::DLXProgressTicker(IDLXBizObserver *observer, int total)
    : m_observer(observer)
{
    if (!m_observer)
        return;
    m_observer->resetProgress(total);
    m_observer->step(0);
}

void DLXProgressTicker::advance(int count)
{
    m_done += count;
    if (!m_observer || m_done - m_shown < kRecordsPerStep)
        return;
    m_shown = m_done;
    m_observer->step(m_done);
}
