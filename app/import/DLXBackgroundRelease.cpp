#include "DLXBackgroundRelease.h"

#include "ThreadPriority.h"

void DLXBackgroundRelease::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void DLXBackgroundRelease::startFreeing(std::unique_ptr<Releasable> held)
{
    // The worker owns them alone, so the last free is its own.
    m_worker = std::thread([held = std::move(held)]() mutable {
        vmk::makeCurrentThreadIdle();
        held.reset();
    });
}
