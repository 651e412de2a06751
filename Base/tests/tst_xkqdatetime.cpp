/*
 * Covers dates stored as a double that counts days from 1899-12-30, with the time of day as the
 * fraction. Values are converted to and from QDateTime, split into parts, written and parsed as
 * text, compared, and packed into 32-bit DOS stamps. Much of the table data sits at the limits,
 * where a value must turn into an invalid date, an empty text or 0 instead of overflowing.
 */
#include "PrintQt.h"
#include "XKQDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DayNumbers, ConvertBothWays)
{
    EXPECT_DOUBLE_EQ(dateTimeToDouble(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // 1900-01-01 is two days after the zero date and noon adds half a day, hence 2.5.
    EXPECT_DOUBLE_EQ(dateTimeToDouble(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(doubleToDateTime(2.5), QDateTime(QDate(1900, 1, 1), QTime(12, 0, 0, 0)));
    const QDateTime stamp(QDate(2024, 3, 5), QTime(13, 45, 10, 250));
    EXPECT_EQ(doubleToDateTime(dateTimeToDouble(stamp)), stamp);
    EXPECT_EQ(dateToDays(QDate(2024, 3, 5)), 45356);
    EXPECT_EQ(daysToDate(45356), QDate(2024, 3, 5));
}

TEST(DayNumbers, FractionRoundingUpToAWholeDayMovesToNextMidnight)
{
    // 1e-10 of a day is about 0.009 ms, so rounding to milliseconds gives 86400000, a full day.
    // QTime cannot hold 24:00, so the date has to carry.
    const double almostMidnight = 1.0 - 1e-10;
    EXPECT_EQ(doubleToDateTime(almostMidnight), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_TRUE(timeFromFraction(almostMidnight).isValid());
}

// A stored date value can be anything a double holds (a data server sends it as such): one
// that no date can stand for gives an invalid date and time rather than an overflowed one.
TEST(DayNumbers, ValuesNoDateCanHoldGiveInvalidDates)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e19 is already too big for a 64-bit day count. 1e13 fits as days, but its 8.64e20
    // milliseconds do not, so checking the day count alone is not enough.
    for (const double value :
         {1e300, -1e300, 1e19, -1e19, 1e13, infinity, -infinity, std::nan("")}) {
        EXPECT_FALSE(doubleToDateTime(value).isValid()) << value;
        EXPECT_EQ(dateTimeValueToStr(value), QString()) << value;
        EXPECT_EQ(yearOfValue(value), 0) << value;
        EXPECT_EQ(valueToDosDateTime(value), 0u) << value;
    }
    EXPECT_FALSE(daysToDate(std::numeric_limits<qint64>::max()).isValid());
    EXPECT_FALSE(daysToDate(std::numeric_limits<qint64>::min()).isValid());
    EXPECT_FALSE(timeFromFraction(infinity).isValid());
    EXPECT_FALSE(timeFromFraction(std::nan("")).isValid());
    // Far but real dates still convert.
    EXPECT_EQ(doubleToDateTime(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    EXPECT_EQ(doubleToDateTime(-693593.0), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
}

TEST(DayNumbers, PartsOfAValue)
{
    const double value = dateTimeToDouble(QDateTime(QDate(2021, 1, 3), QTime(7, 8, 9, 10)));
    EXPECT_EQ(yearOfValue(value), 2021);
    EXPECT_EQ(monthOfValue(value), 1);
    EXPECT_EQ(weekOfValue(value), 53); // 2021-01-03 lies in ISO week 53 of 2020
    EXPECT_EQ(dayOfValue(value), 3);
    EXPECT_EQ(hourOfValue(value), 7);
    EXPECT_EQ(minuteOfValue(value), 8);
    EXPECT_EQ(secondOfValue(value), 9);
    EXPECT_EQ(msecOfValue(value), 10);
}

TEST(DateTexts, MidnightShowsOnlyTheDate)
{
    const QString format = "yyyy-MM-dd hh:mm:ss";
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(dateTimeToStr(midnight, format), "2024-03-05");
    // The stored time decides, not the printed one: one millisecond past midnight brings the time
    // part back even though it prints as zeros.
    EXPECT_EQ(dateTimeToStr(midnight.addMSecs(1), format), "2024-03-05 00:00:00");
    EXPECT_EQ(dateTimeValueToStr(2.5), "1900-01-01 12:00:00");
}

TEST(DateTexts, ParseWithDatePartOrIsoFallback)
{
    // The text has no time, so only the date part of the format can match it; the result is
    // midnight.
    EXPECT_EQ(strToDateTime("2024-3-5", "yyyy-M-d hh:mm:ss"),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(strToDateTime("2024-3-5 10:11:12", "yyyy-M-d hh:mm:ss"),
              QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    // The T and the padded month do not follow the given format, so this goes through the ISO
    // fallback.
    EXPECT_EQ(strToDateTime("2024-03-05T10:11:12", "yyyy-M-d hh:mm:ss"),
              QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_FALSE(strToDateTime("no date", "yyyy-M-d").isValid());
    EXPECT_DOUBLE_EQ(strToDateTimeValue("1900-1-1 12:00:00"), 2.5);
}

TEST(DateTexts, SameWithinOneMillisecond)
{
    // One millisecond is about 1.16e-8 of a day: 1e-9 is 0.09 ms and counts as equal, 2e-8 is 1.7
    // ms and does not.
    EXPECT_TRUE(sameDateTimeValue(1.0, 1.0 + 1e-9));
    EXPECT_FALSE(sameDateTimeValue(1.0, 1.0 + 2e-8));
    EXPECT_EQ(compareDateTimeValue(1.0, 2.0), -1);
    EXPECT_EQ(compareDateTimeValue(2.0, 2.0 + 1e-9), 0);
}

struct DosCase
{
    QDateTime dateTime;
    quint32 dos;
};

class DosStamps : public testing::TestWithParam<DosCase>
{};

TEST_P(DosStamps, PackAndUnpack)
{
    const DosCase &c = GetParam();
    const double value = dateTimeToDouble(c.dateTime);
    EXPECT_EQ(valueToDosDateTime(value), c.dos);
    // 0 means the date has no DOS form, so there is nothing to unpack.
    if (c.dos != 0) {
        EXPECT_EQ(doubleToDateTime(dosDateTimeToValue(c.dos)), c.dateTime);
    }
}

// From the top bit down the fields are year minus 1980, month, day, hour, minute and half the
// seconds: 2024 is stored as 44 and 10 seconds as 5. Seven year bits end at 1980 + 127 = 2107, so
// the last two rows, just outside the range, give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DosStamps,
    testing::Values(DosCase{QDateTime(QDate(2024, 3, 5), QTime(13, 45, 10)),
                            (44u << 25) | (3u << 21) | (5u << 16) | (13u << 11) | (45u << 5) | 5u},
                    DosCase{QDateTime(QDate(1980, 1, 1), QTime(0, 0)), (1u << 21) | (1u << 16)},
                    DosCase{QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)),
                            (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) |
                                29u},
                    DosCase{QDateTime(QDate(1979, 12, 31), QTime(23, 59, 58)), 0},
                    DosCase{QDateTime(QDate(2108, 1, 1), QTime(0, 0)), 0}));

TEST(DosStamps, OddSecondsAreHalvedAndBadFieldsDoNotCrash)
{
    const double value = dateTimeToDouble(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3)));
    // The low five bits hold the seconds in steps of two, so 3 seconds become 1.
    EXPECT_EQ(valueToDosDateTime(value) & 0x1F, 1u);
    // month 0 and hour 31 come from a damaged archive
    EXPECT_NO_THROW(dosDateTimeToValue((44u << 25) | (31u << 11)));
}
