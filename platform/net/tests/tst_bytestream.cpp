/*
 * Checks that MemoryStream gives values back in the order they were written, stores an int in
 * little-endian bytes and throws StreamError when the bytes run out. The first test writes and
 * reads one stream; the second reads hand-made bytes that are too short or claim a false length.
 */
#include "MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using CorvaneNet::MemoryStream;
using CorvaneNet::StreamError;

TEST(ByteStream, ValuesComeBackAsWrittenInLittleEndianBytes)
{
    MemoryStream stream;
    stream.WriteVal(true);
    stream.WriteVal(char(-1));
    stream.WriteVal(static_cast<unsigned char>(0xFF));
    // Short -2 and unsigned short 0xFFFE are the same two bytes, so the pair shows that each type
    // comes back with its own sign.
    stream.WriteVal(short(-2));
    stream.WriteVal(static_cast<unsigned short>(0xFFFE));
    stream.WriteVal(int(0x01020304));
    stream.WriteVal(std::numeric_limits<unsigned int>::max());
    stream.WriteVal(std::int64_t(-3));
    stream.WriteVal(std::numeric_limits<std::uint64_t>::max());
    stream.WriteVal(1.5f);
    stream.WriteVal(-0.25);
    stream.WriteVal(wchar_t(0x4E2D));
    // U+1F600 lies above 0xFFFF, so it takes a surrogate pair wherever a unit has two bytes.
    stream.WriteVal(std::wstring(L"项目 A\U0001F600"));

    // int32 0x01020304 sits after bool, char, uchar, short, ushort: offset 1+1+1+2+2.
    const char *bytes = stream.Bytes().data();
    EXPECT_EQ(0, std::memcmp(bytes + 7, "\x04\x03\x02\x01", 4));

    bool b = false;
    char c = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    wchar_t w = 0;
    std::wstring text;
    // Reads must follow the order of the writes. The final check for 0 bytes left shows that
    // together they took exactly what was written.
    stream.ReadVal(b);
    stream.ReadVal(c);
    stream.ReadVal(uc);
    stream.ReadVal(s);
    stream.ReadVal(us);
    stream.ReadVal(i);
    stream.ReadVal(ui);
    stream.ReadVal(i64);
    stream.ReadVal(u64);
    stream.ReadVal(f);
    stream.ReadVal(d);
    stream.ReadVal(w);
    stream.ReadVal(text);
    EXPECT_TRUE(b);
    EXPECT_EQ(-1, c);
    EXPECT_EQ(0xFF, uc);
    EXPECT_EQ(-2, s);
    EXPECT_EQ(0xFFFE, us);
    EXPECT_EQ(0x01020304, i);
    EXPECT_EQ(std::numeric_limits<unsigned int>::max(), ui);
    EXPECT_EQ(-3, i64);
    EXPECT_EQ(std::numeric_limits<std::uint64_t>::max(), u64);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(-0.25, d);
    EXPECT_EQ(wchar_t(0x4E2D), w);
    EXPECT_EQ(std::wstring(L"项目 A\U0001F600"), text);
    EXPECT_EQ(0u, stream.BytesLeft());
}

TEST(ByteStream, ShortStreamsAndLyingLengthsThrow)
{
    struct Case
    {
        const char *name;
        std::vector<char> bytes;
    };
    // A string starts with a four-byte count. Four 0xFF bytes read as -1; {0, 0, 0, 0x40} is
    // 0x40000000, which at two bytes a unit overflows a signed 32-bit int. The count has to be
    // refused before memory is sized by it, since a bad_alloc would fail the test too.
    const Case cases[] = {
        {"empty", {}},
        {"three bytes of an int", {1, 2, 3}},
        {"string count beyond the end", {5, 0, 0, 0, 'a', 0}},
        {"negative string count", {char(0xFF), char(0xFF), char(0xFF), char(0xFF)}},
        {"huge string count", {0, 0, 0, 0x40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes);
        std::wstring text;
        EXPECT_THROW(stream.ReadVal(text), StreamError);
    }
    MemoryStream shortInt(std::vector<char>{1, 2, 3});
    int value = 0;
    EXPECT_THROW(shortInt.ReadVal(value), StreamError);
}
