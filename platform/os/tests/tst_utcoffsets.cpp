// The local time's offsets read ahead for the crash handler, over daylight-saving changes.
#include "UtcOffsets.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Central European time as a POSIX rule, so no time-zone database is needed: summer time from
// the last Sunday of March, 01:00 UTC, to the last Sunday of October, 01:00 UTC.
class CentralEuropeanTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char *zone = std::getenv("TZ"))
            m_saved = zone;
        m_hadZone = std::getenv("TZ") != nullptr;
        setZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    void TearDown() override
    {
        if (m_hadZone)
            setZone(m_saved.c_str());
        else
            unsetZone();
    }
    static int64_t utc(int year, int month, int day, int hour, int minute, int second)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
            .toSecsSinceEpoch();
    }

private:
    static void setZone(const char *zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    static void unsetZone()
    {
        qunsetenv("TZ");
        tzset();
    }
    std::string m_saved;
    bool m_hadZone = false;
};

TEST_F(CentralEuropeanTime, OffsetsFollowTheChangesOfTheYearsAhead)
{
    vmk::UtcOffsets offsets;
    offsets.prepare(utc(2026, 1, 10, 12, 0, 0));
    const struct
    {
        int64_t moment;
        long offset;
    } cases[] = {
        {utc(2025, 7, 1, 0, 0, 0), 3600}, // before the first moment read: its offset
        {utc(2026, 1, 10, 12, 0, 0), 3600},
        {utc(2026, 3, 29, 0, 59, 59), 3600},
        {utc(2026, 3, 29, 1, 0, 0), 7200},
        {utc(2026, 10, 25, 0, 59, 59), 7200},
        {utc(2026, 10, 25, 1, 0, 0), 3600},
        {utc(2027, 3, 28, 1, 0, 0), 7200},
        {utc(2028, 10, 29, 1, 0, 0), 3600},
    };
    for (const auto &c : cases)
        EXPECT_EQ(offsets.at(c.moment), c.offset)
            << QDateTime::fromSecsSinceEpoch(c.moment, Qt::UTC).toString(Qt::ISODate).toStdString();
}

} // namespace
