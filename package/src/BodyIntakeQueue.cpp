#include "BodyIntakeQueue.h"

#include "GeometryIntake.h"

#include <UsableProcessors.h>

#include <cerrno>
#include <exception>

namespace ikat {
namespace {

// Blobs that wait before the caller waits too: enough to ride out a body of many faces, few
// enough that their copies take little memory.
constexpr std::size_t kMaxPending = 1024;
// A sleeping thread is woken for several blobs at once: waking it costs more than a small blob.
constexpr std::size_t kWakeBatch = 16;

} // namespace

BodyIntakeQueue::BodyIntakeQueue(bool threaded)
{
    if (threaded)
        m_thread = std::thread([this] { intakeLoop(); });
}

BodyIntakeQueue::~BodyIntakeQueue()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

bool BodyIntakeQueue::worthAThread()
{
    return usableProcessorCount() > 1;
}

bool BodyIntakeQueue::takeIn(EDO &edo, const uint8_t *blob, int32_t length, const Matrix4 &matrix)
{
    try {
        errno = 0;
        if (addBlobGeometry(edo, blob, length, matrix))
            return true;
        // Written only by the thread that takes blobs in, and read after settle().
        if (m_failureReason == 0)
            m_failureReason = errno;
        return false;
    } catch (const std::exception &) {
        // A malformed blob: the EDO keeps the bodies it had.
        return true;
    } catch (...) {
        return false;
    }
}

void BodyIntakeQueue::intakeLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_pending.empty()) {
            m_sleeping = true;
            m_emptied.notify_all();
            m_queued.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
            m_sleeping = false;
        }
        if (m_stopping)
            return;
        const bool wasFull = m_pending.size() >= kMaxPending;
        const Pending pending = std::move(m_pending.front());
        m_pending.pop_front();
        lock.unlock();
        if (wasFull)
            m_emptied.notify_all();
        const bool stored = takeIn(*pending.edo, pending.bytes.data(),
                                   static_cast<int32_t>(pending.bytes.size()), pending.matrix);
        lock.lock();
        m_failed = m_failed || !stored;
    }
}

void BodyIntakeQueue::add(EDO &edo, const uint8_t *blob, int32_t length, const Matrix4 &matrix)
{
    if (!m_thread.joinable()) {
        m_failed = m_failed || !takeIn(edo, blob, length, matrix);
        return;
    }
    Pending pending{&edo, matrix, std::vector<uint8_t>(blob, blob + length)};
    std::unique_lock<std::mutex> lock(m_mutex);
    m_emptied.wait(lock, [this] { return m_pending.size() < kMaxPending; });
    m_pending.push_back(std::move(pending));
    if (m_sleeping && m_pending.size() >= kWakeBatch)
        m_queued.notify_one();
}

bool BodyIntakeQueue::settle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_thread.joinable()) {
        m_queued.notify_one();
        m_emptied.wait(lock, [this] { return m_pending.empty() && m_sleeping; });
    }
    return !m_failed;
}

} // namespace ikat
