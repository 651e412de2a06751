#pragma once

#include <cstdint>

namespace vmk {

// The local time's offset from UTC from one moment on, with the moments it changes (daylight
// saving), read ahead so that a signal handler can tell local time without a call that is not
// async-signal-safe.
class UtcOffsets
{
public:
    // Reads the offsets of the `days` days from `from` (seconds since the epoch).
    void prepare(int64_t from, int days = 3 * 366);
    // The offset in seconds at a moment: before the first one read, the first; after the last
    // change read, the last. Makes no call.
    long at(int64_t utcSeconds) const;

private:
    struct Change
    {
        int64_t from;
        long offset;
    };
    static constexpr int kMaxChanges = 16;
    Change m_changes[kMaxChanges]{};
    int m_count = 0;
};

} // namespace vmk
