// Decoding of string literals: escapes of ISO 10303-21 into UTF-8.
#include "store/StepString.h"

#include <gtest/gtest.h>

using Stepweave::decodeStepString;

TEST(StepStringTest, DecodesEscapesToUtf8)
{
    struct Case
    {
        const char *literal;
        const char *decoded;
    };
    const Case cases[] = {
        {"Don''t", "Don't"},
        {"''", "'"},
        {"a\\\\b", "a\\b"},
        {"\\S\\A", "\xC3\x81"},  // 65 + 128 = U+00C1, as UTF-8
        {"\\X\\C4", "\xC3\x84"}, // Latin-1 0xC4
        {"\\x\\c4", "\xC3\x84"},
        {"\\X2\\00C4\\X0\\", "\xC3\x84"},
        {"\\X2\\4E2D6587\\X0\\!", "\xE4\xB8\xAD\xE6\x96\x87!"},
        {"\\X2\\D83DDE00\\X0\\", "\xF0\x9F\x98\x80"}, // a surrogate pair
        {"\\X4\\0001F600\\X0\\", "\xF0\x9F\x98\x80"},
        {"\\X2\\00", "00"}, // too short for a run: the opener is dropped
        {"\\N\\", "\\N\\"},
        {"\\PA\\x", "\\PA\\x"},
        {"a\\", "a\\"},
        {"caf\xC3\xA9", "caf\xC3\xA9"}, // raw bytes stay as they are
        {"\\X\\00rest", ""},            // a zero ends the text
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeStepString(c.literal), c.decoded) << "literal: " << c.literal;
}
