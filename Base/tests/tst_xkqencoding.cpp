/*
 * Covers conversions between QString and GBK, UTF-8, named codecs, Base64 and BSTR, and reading
 * text from devices. Round trips are paired with the edge cases callers depend on: a null pointer
 * reads as empty, an unknown codec gives an empty result, and the end of a text is set either by a
 * length or by a terminator.
 */
#include "PrintQt.h"
#include "XKQEncoding.h"

#include <QBuffer>

#include <gtest/gtest.h>

TEST(Gbk, RoundTripsAndTellsWhatFits)
{
    const QString text = QString::fromUtf8("墙体 wall");
    const QByteArray gbk = stringToGbk(text);
    EXPECT_EQ(gbk, QByteArray("\xC7\xBD\xCC\xE5 wall"));
    EXPECT_EQ(gbkToString(gbk.constData()), text);
    // The length counts bytes, and a Chinese character takes two in GBK, so 2 yields just the
    // first one.
    EXPECT_EQ(gbkToString(gbk.constData(), 2), QString::fromUtf8("墙"));
    EXPECT_TRUE(fitsGbk(text));
    EXPECT_FALSE(fitsGbk(QString::fromUtf8("😀")));
    EXPECT_EQ(unicodeToGbk(text.constData()), gbk); // up to the terminating 0
    // A null codec name selects GBK.
    EXPECT_EQ(encodeText(text.constData(), text.size(), nullptr), gbk);
}

TEST(Utf8, LengthsAndTerminators)
{
    const QString text = QString::fromUtf8("Größe");
    const QByteArray utf8 = text.toUtf8();
    // A length of -1 means up to the terminating 0.
    EXPECT_EQ(unicodeToUtf8(text.constData(), -1), utf8);
    EXPECT_EQ(utf8ToString(utf8.constData()), text);
    EXPECT_EQ(utf8ToString(utf8.constData(), 1), "G");
    EXPECT_EQ(bytesToString(QByteArray("ab\0cd", 5)), "ab");
    EXPECT_EQ(utf8ToString(nullptr), "");
    EXPECT_EQ(decodeText(utf8.constData(), utf8.size(), "UTF-8"), text);
    EXPECT_EQ(decodeText(utf8.constData(), utf8.size(), "no-such-codec"), "");
    EXPECT_TRUE(encodeText(text.constData(), text.size(), "no-such-codec").isEmpty());
    EXPECT_EQ(fromBase64(toBase64(utf8)), utf8);
}

TEST(Bstr, RoundTripWithLengthAndNullForEmpty)
{
    EXPECT_EQ(stringToBstr(QString()), nullptr);
    EXPECT_EQ(bstrLength(nullptr), 0u);
    EXPECT_EQ(bstrToString(nullptr), "");
    // The 6 is a byte count (a, NUL, b and three bytes for 墙) and makes four UTF-16 units, the
    // length expected from the BSTR below.
    const QString text = QString::fromUtf8("a\0b墙", 6);
    BSTR bstr = stringToBstr(text);
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(bstrLength(bstr), 4u); // an embedded NUL is kept
    EXPECT_EQ(bstrToString(bstr), text);
    EXPECT_EQ(bstr[4], 0); // terminated as COM expects
    freeBstr(bstr);
    freeBstr(nullptr);
}

TEST(Devices, ReadWhatRemains)
{
    QByteArray data = "skip\xE5\xA2\x99";
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Reading starts at the current position, so "skip" must not appear in the result.
    buffer.seek(4);
    EXPECT_EQ(readAllText(&buffer), QString::fromUtf8("墙"));
    EXPECT_EQ(readAllText(nullptr), "");
    EXPECT_TRUE(readAllBytes(nullptr).isEmpty());
    EXPECT_EQ(safeStrLen(nullptr), 0u);
    EXPECT_EQ(safeStrLen("abc"), 3u);
    EXPECT_FALSE(registerModuleFile("TVQEngine", "libTVQEngine.so"));
}
