// Decoding of string literals: escapes of ISO 10303-21 into UTF-8.
#include "TestSupport.h"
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
        {"\\X4\\000000E0\\X0\\", "\xC3\xA0"},
        {"a\\X2\\\\X0\\b", "ab"}, // an empty run is the empty text
        {"\\X2\\00", "00"},       // too short for a run: the opener is dropped
        {"\\N\\", "\\N\\"},
        {"\\PA\\x", "\\PA\\x"},
        {"a\\", "a\\"},
        {"caf\xC3\xA9", "caf\xC3\xA9"}, // raw bytes stay as they are
        {"\\X\\00rest", ""},            // a zero ends the text
        // A pair that is no hex number is one U+FFFD; the text after it stays.
        {"\\X\\ZZabc", "\xEF\xBF\xBD"
                       "abc"},
        {"\\X\\0Gabc", "\xEF\xBF\xBD"
                       "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeStepString(c.literal), c.decoded) << "literal: " << c.literal;
}

// Through the whole reader: wide runs are read, and a malformed one costs only its own text,
// which reads as U+FFFD, never the file.
TEST(StepStringTest, WideRunsInAFile)
{
    struct Case
    {
        const char *literal;
        const char *decoded;
    };
    const Case cases[] = {
        {"'\\X4\\000000E0\\X0\\'", "\xC3\xA0"},
        {"'\\X4\\0001F600000000E0\\X0\\'", "\xF0\x9F\x98\x80\xC3\xA0"},
        {"'\\X2\\\\X0\\'", ""},
        {"'\\X4\\\\X0\\'", ""},
        {"'a\\X2\\00E9\\X0\\\\X4\\000000E0\\X0\\'", "a\xC3\xA9\xC3\xA0"},
        // A short group: the run ends at its \X0\ and the text after it stays.
        {"'POORT\\X2\\00E\\X0\\DORPEL'", "POORT\xEF\xBF\xBD"
                                         "DORPEL"},
        {"'\\X2\\00E\\X0\\'", "\xEF\xBF\xBD"},
        {"'a\\X2\\00E900G1\\X0\\b'", "a\xC3\xA9\xEF\xBF\xBD"
                                     "b"},
        {"'\\X4\\00E0\\X0\\'", "\xEF\xBF\xBD"},
        {"'\\X4\\0000G0E0\\X0\\'", "\xEF\xBF\xBD"},
        // Code points no character has.
        {"'\\X4\\00110000\\X0\\'", "\xEF\xBF\xBD"},
        {"'\\X4\\0000D800\\X0\\'", "\xEF\xBF\xBD"},
        // No \X0\: the groups up to the closing apostrophe.
        {"'\\X2\\00E9'", "\xC3\xA9"},
        {"'\\X2\\00E9'',''x'", "\xC3\xA9\xEF\xBF\xBD"},
    };
    for (const Case &c : cases) {
        StepweaveTest::Opened opened(StepweaveTest::exchangeFile(
            std::string("#1=IFCPROPERTYSINGLEVALUE(") + c.literal + ",$,$,$);\n"));
        ASSERT_TRUE(opened.document()) << c.literal << ": " << opened.error;
        StepweaveTest::Handle property(IfcDocument_FindEntityByID(opened.document(), 1));
        StepweaveTest::Handle name(IfcEntity_GetAttributeByIndex(property.get(), 0));
        EXPECT_EQ(StepweaveTest::attributeText(name.get()), c.decoded) << c.literal;
    }
}
