/*
 * Checks that message and code survive throwing, rethrowing and copying, and that what() gives
 * handlers of std::exception the same message in UTF-8.
 */
#include "PrintQt.h"
#include "XKQException.h"

#include <gtest/gtest.h>

TEST(XKQException, EmptyMessageKeepsDefaultCode)
{
    const XKQException e{QString()};
    EXPECT_TRUE(e.message().isEmpty());
    EXPECT_EQ(e.code(), -1);
}

TEST(XKQException, ReplacedMessageTravelsWithRethrownCopy)
{
    try {
        try {
            raiseXKQException("inner", 7);
        } catch (XKQException &e) {
            e.setMessage("outer: " + e.message());
            // A bare throw passes on the same object that was caught by reference, so the new
            // message goes with it.
            throw;
        }
    } catch (const XKQException &e) {
        const XKQException copy = e;
        EXPECT_EQ(copy.message(), "outer: inner");
        EXPECT_EQ(copy.code(), 7);
    }
}

TEST(XKQException, WhatGivesTheMessageInUtf8ToStdExceptionHandlers)
{
    try {
        raiseXKQException(QString::fromUtf8("无法打开 file.zpj"));
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "无法打开 file.zpj");
    }
    XKQException e("first");
    e.setMessage("second");
    // what() has to follow setMessage and not keep the text from construction.
    EXPECT_STREQ(e.what(), "second");
}

TEST(RaiseXKQExceptionFmt, FillsFirstIntegerPlaceholder)
{
    try {
        raiseXKQExceptionFmt("List index out of bounds (%d) %d", 12);
        FAIL() << "no exception";
    } catch (const XKQException &e) {
        // Only the first %d is filled; the second stays as written.
        EXPECT_EQ(e.message(), "List index out of bounds (12) %d");
        EXPECT_EQ(e.code(), -1);
    }
}
