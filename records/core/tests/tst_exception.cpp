/*
 * Checks that raised errors carry their message and code, can be caught as XKQException, and have
 * their format text filled in.
 */
#include "TVQException.h"

#include <gtest/gtest.h>

TEST(TVQException, CaughtAsXKQExceptionKeepsMessageAndCode)
{
    try {
        raiseTVQException(QStringLiteral("broken"), 42);
    } catch (const XKQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("broken"));
        EXPECT_EQ(e.code(), 42);
        // Leaving here skips FAIL, which is reached when nothing was thrown.
        return;
    }
    FAIL();
}

TEST(TVQException, FormatFillsPercentSOrTheLowestMarker)
{
    struct Case
    {
        const char *format;
        const char *expected;
    };
    // With no %s, the lowest numbered marker is filled, so %1 becomes Name and %2 stays.
    const Case cases[] = {{"Field %s missing", "Field Name missing"},
                          {"Field %2 or %1", "Field %2 or Name"}};
    for (const Case &c : cases) {
        try {
            raiseTVQExceptionFmt(QLatin1String(c.format), QStringLiteral("Name"), 3);
        } catch (const TVQException &e) {
            EXPECT_EQ(e.message(), QLatin1String(c.expected)) << c.format;
            EXPECT_EQ(e.code(), 3);
        }
    }
}
