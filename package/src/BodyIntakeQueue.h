#pragma once

#include "Entities.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace ikat {

// Same-body intake on a thread of its own, beside the caller that builds the rest of the model.
// The thread takes the blobs one after the other in the order they were queued, so the model
// comes out the same, byte for byte, as if each had been added at its call; one thread keeps a
// body's decoding, comparing and storing on one core and in one cache. It alone touches the
// model's stored bodies, its recognizer and the queued EDOs' instances until settle() returns.
class BodyIntakeQueue
{
public:
    // Without a processor to spare (threaded false) every blob is taken in at its call.
    explicit BodyIntakeQueue(bool threaded);
    // Stops the thread; blobs not yet taken in are dropped.
    ~BodyIntakeQueue();
    BodyIntakeQueue(const BodyIntakeQueue &) = delete;
    BodyIntakeQueue &operator=(const BodyIntakeQueue &) = delete;

    // Queues a copy of the blob for the EDO, waiting while too many wait. A malformed blob adds
    // no body, as a call of iwEDOSetGeometry that fails.
    void add(EDO &edo, const uint8_t *blob, int32_t length, const Matrix4 &matrix);
    // Returns when every queued blob is taken in: false once a body could not be stored (the
    // disk or the model's geometry file failed), and from then on, since the model lacks it.
    bool settle();
    // The system's error (errno) of the first body that could not be stored; 0 when unknown.
    int failureReason() const { return m_failureReason; }

    // Whether this process has a processor for the thread beside the caller's.
    static bool worthAThread();

private:
    struct Pending
    {
        EDO *edo = nullptr;
        Matrix4 matrix{};
        std::vector<uint8_t> bytes;
    };

    // False when a body could not be stored; notes the system's reason of the first failure.
    bool takeIn(EDO &edo, const uint8_t *blob, int32_t length, const Matrix4 &matrix);
    void intakeLoop();

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_emptied;
    std::deque<Pending> m_pending;
    bool m_sleeping = false;
    bool m_failed = false;
    int m_failureReason = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace ikat
