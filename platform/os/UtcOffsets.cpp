#include "UtcOffsets.h"

#include <QDateTime>

namespace vmk {

namespace {

long offsetAt(int64_t utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime).offsetFromUtc();
}

} // namespace

void UtcOffsets::prepare(int64_t from, int days)
{
    // Offsets change at most a few times a year and never twice in a week: a weekly step finds
    // each change, and halving the week finds its second.
    constexpr int64_t kStep = 7 * 86400;
    m_changes[0] = Change{from, offsetAt(from)};
    m_count = 1;
    const int64_t end = from + int64_t(days) * 86400;
    for (int64_t t = from + kStep; t - kStep < end && m_count < kMaxChanges; t += kStep) {
        const long before = m_changes[m_count - 1].offset;
        if (offsetAt(t) == before)
            continue;
        int64_t unchanged = t - kStep;
        int64_t changed = t;
        while (changed - unchanged > 1) {
            const int64_t middle = unchanged + (changed - unchanged) / 2;
            (offsetAt(middle) == before ? unchanged : changed) = middle;
        }
        m_changes[m_count++] = Change{changed, offsetAt(changed)};
    }
}

long UtcOffsets::at(int64_t utcSeconds) const
{
    for (int i = m_count - 1; i > 0; --i) {
        if (utcSeconds >= m_changes[i].from)
            return m_changes[i].offset;
    }
    return m_changes[0].offset;
}

} // namespace vmk
