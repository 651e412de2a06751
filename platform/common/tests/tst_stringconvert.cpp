#include <StringConvert.h>

#include <gtest/gtest.h>

TEST(StringConvert, RoundTripsAllPlanes)
{
    const std::string text = u8"a\u00e9\u4e2d\U0001F600z";
    const std::u16string wide = vmk::Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"a\u00e9\u4e2d\U0001F600z");
    EXPECT_EQ(vmk::Utf16ToUtf8(wide), text);
    EXPECT_EQ(vmk::WideToUtf8(vmk::Utf8ToWide(text)), text);
}

TEST(StringConvert, MalformedInputBecomesReplacementCharacter)
{
    struct Case
    {
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\xC3", u"\uFFFD"},         // truncated sequence
        {"\xC0\xAF", u"\uFFFD"},     // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD"}, // encoded surrogate
        {"\xFF"
         "a",
         u"\uFFFD"
         "a"}, // invalid lead byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(vmk::Utf8ToUtf16(c.bytes), c.expected);
    EXPECT_EQ(vmk::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
