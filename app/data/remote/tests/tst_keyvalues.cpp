/*
 * Checks the byte form of the keyed values of a remote call and of the request and response
 * packages that carry them. Each test first calls registerRemoteCallTypes(), then writes a value
 * or package to a MemoryStream and either compares the bytes or reads them back. A package starts
 * with its method name and the number of values; each value is a key, a type code and a payload.
 * Texts are UTF-16 units behind a count of units, not of bytes.
 */
#include "DLXRequestPackage.h"
#include "DLXResponsePackage.h"
#include "MemoryStream.h"
#include "XKQException.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Gives a copy, so a test can patch the bytes and leave the stream as it is.
QByteArray streamBytes(const CorvaneNet::MemoryStream &stream)
{
    return QByteArray(stream.Bytes().data(), int(stream.Bytes().size()));
}

// A new stream over the given bytes, used to hand patched packages to a reader.
CorvaneNet::MemoryStream streamOf(const QByteArray &bytes)
{
    return CorvaneNet::MemoryStream(std::vector<char>(bytes.begin(), bytes.end()));
}

// The value as the other side reads it; the stream keeps what was not read.
DLXKeyValue sentThrough(CorvaneNet::MemoryStream &stream, const DLXKeyValue &value)
{
    value.writeTo(stream);
    DLXKeyValue back;
    back.readFrom(stream);
    return back;
}

} // namespace

TEST(KeyValues, RequestGoldenBytes)
{
    registerRemoteCallTypes();
    DLXRequestPackage empty(L"Ping");
    CorvaneNet::MemoryStream stream;
    empty.writeTo(stream);
    // Method as UTF-16 units behind their count, then the value count 0.
    EXPECT_EQ(QByteArray("04000000"
                         "50006900"
                         "6e006700"
                         "00000000"),
              streamBytes(stream).toHex());

    DLXRequestPackage request(L"X");
    // Eight different bytes make the byte order visible: the id is written from 08 down to 01.
    request.add(L"ID", DLXKeyValue::UInt64, QVariant(qulonglong(0x0102030405060708ULL)));
    // A byte block has no fixed width, so its own count, 2, goes ahead of the bytes.
    request.add(L"B", DLXKeyValue::Bytes, QByteArray("\x01\x02", 2));
    CorvaneNet::MemoryStream full;
    request.writeTo(full);
    EXPECT_EQ(QByteArray("01000000"
                         "5800"     // "X"
                         "02000000" // two values
                         "02000000"
                         "49004400"
                         "08000000"         // "ID", code 8
                         "0807060504030201" // the id, little-endian
                         "01000000"
                         "4200"
                         "0f000000" // "B", code 15
                         "02000000"
                         "0102"), // two bytes
              streamBytes(full).toHex());
}

TEST(KeyValues, EachTypeCodeReadsBackAsItsQtValue)
{
    registerRemoteCallTypes();
    struct Case
    {
        int type;
        QVariant written;
        QVariant read;
    };
    // read differs from written where the code decides the type: 0xFF comes back as -1 from Char
    // and as 255 from UChar. WChar takes only a wchar_t, so the int 5 is sent as 0, and a text
    // that is no number is sent as 0 for Int.
    const Case cases[] = {
        {DLXKeyValue::Bool, QVariant(true), QVariant(true)},
        {DLXKeyValue::Char, QVariant(0xFF), QVariant(-1)},
        {DLXKeyValue::UChar, QVariant(0xFF), QVariant(255)},
        {DLXKeyValue::Short, QVariant(-2), QVariant(-2)},
        {DLXKeyValue::UShort, QVariant(0xFFFE), QVariant(0xFFFE)},
        {DLXKeyValue::Int, QVariant(-7), QVariant(-7)},
        {DLXKeyValue::UInt, QVariant(4000000000u), QVariant(4000000000u)},
        {DLXKeyValue::Int64, QVariant(qlonglong(-1)), QVariant(qlonglong(-1))},
        {DLXKeyValue::UInt64, QVariant(std::numeric_limits<qulonglong>::max()),
         QVariant(std::numeric_limits<qulonglong>::max())},
        {DLXKeyValue::Float, QVariant(1.5f), QVariant(1.5f)},
        {DLXKeyValue::Double, QVariant(0.1), QVariant(0.1)},
        {DLXKeyValue::WChar, QVariant::fromValue(wchar_t(0x5899)), QVariant(0x5899)},
        {DLXKeyValue::WChar, QVariant(5), QVariant(0)},
        {DLXKeyValue::Int, QVariant(QStringLiteral("no number")), QVariant(0)},
        {DLXKeyValue::Bytes, QVariant(QByteArray()), QVariant(QByteArray())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        CorvaneNet::MemoryStream stream;
        const DLXKeyValue back = sentThrough(stream, DLXKeyValue(L"k", c.type, c.written));
        EXPECT_EQ(L"k", back.key());
        EXPECT_EQ(c.type, back.type());
        // Compared on its own because QVariant's == can find two numbers of different types equal.
        EXPECT_EQ(c.read.userType(), back.value().userType());
        EXPECT_EQ(c.read, back.value());
        // Nothing may be left over: a payload read too short would put the next value of a package
        // at the wrong place.
        EXPECT_EQ(0u, stream.BytesLeft());
    }

    // A text is read through asWString(), so it is tested outside the table.
    CorvaneNet::MemoryStream text;
    DLXKeyValue(L"t", DLXKeyValue::WString, QVariant::fromValue(std::wstring(L"名称")))
        .writeTo(text);
    DLXKeyValue readText;
    readText.readFrom(text);
    EXPECT_EQ(std::wstring(L"名称"), readText.asWString());
}

// A yes-or-no result is a bool true and nothing else: a value of any other type is no.
TEST(KeyValues, OnlyABoolTrueReadsAsTrue)
{
    registerRemoteCallTypes();
    struct Case
    {
        int type;
        QVariant value;
        bool read;
    };
    // Several of these would become true by Qt's own conversion, such as the int 1 or the short
    // -1. asBool() must look at the type first and not convert.
    const Case cases[] = {
        {DLXKeyValue::Bool, QVariant(true), true},
        {DLXKeyValue::Bool, QVariant(false), false},
        {DLXKeyValue::Char, QVariant(1), false},
        {DLXKeyValue::Short, QVariant(-1), false},
        {DLXKeyValue::Int, QVariant(1), false},
        {DLXKeyValue::UInt, QVariant(1u), false},
        {DLXKeyValue::Int64, QVariant(qlonglong(1)), false},
        {DLXKeyValue::UInt64, QVariant(qulonglong(1)), false},
        {DLXKeyValue::Float, QVariant(1.0f), false},
        {DLXKeyValue::Double, QVariant(1.0), false},
        {DLXKeyValue::WChar, QVariant::fromValue(wchar_t(L'1')), false},
        {DLXKeyValue::WString, QVariant::fromValue(std::wstring(L"true")), false},
        {DLXKeyValue::Bytes, QVariant(QByteArray("x")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        CorvaneNet::MemoryStream stream;
        EXPECT_EQ(c.read, sentThrough(stream, DLXKeyValue(L"k", c.type, c.value)).asBool());
    }
}

// Status and message stand behind the values, so the reader reaches them only if it steps over the
// values correctly.
TEST(KeyValues, ResponsesKeepStatusAndMessageWhateverTheCount)
{
    registerRemoteCallTypes();
    DLXResponsePackage response;
    response.setMethod(L"M");
    response.setFailure(5, L"x");
    CorvaneNet::MemoryStream stream;
    response.writeTo(stream);
    DLXResponsePackage back;
    back.readFrom(stream);
    EXPECT_EQ(5, back.status());
    EXPECT_EQ(L"x", back.message());
    EXPECT_TRUE(back.values().empty());

    // A negative count reads no values and still the status and message.
    QByteArray bytes = streamBytes(stream);
    // The method count takes four bytes and "M" two, so the value count is at offset 6. The
    // package has no values, so changing the count from 0 to -1 moves nothing behind it; the
    // reader has to take -1 as no values and not as a huge number.
    bytes.replace(6, 4, QByteArray::fromHex("ffffffff"));
    CorvaneNet::MemoryStream negative = streamOf(bytes);
    DLXResponsePackage readNegative;
    readNegative.readFrom(negative);
    EXPECT_EQ(5, readNegative.status());
    EXPECT_EQ(L"x", readNegative.message());
}

TEST(KeyValues, MalformedPackagesAreErrors)
{
    registerRemoteCallTypes();
    DLXRequestPackage request(L"M");
    // One value is enough to reach each part of the form. Its int 1 fills the last four bytes,
    // from offset 20 to 23, and takes on another meaning when the type code is patched.
    request.add(L"v", DLXKeyValue::Int, 1);
    CorvaneNet::MemoryStream stream;
    request.writeTo(stream);
    const QByteArray good = streamBytes(stream);
    // Offsets: method count 0, "M" 4, value count 6, key count 10, "v" 14, type code 16.
    auto patched = [&good](int offset, const char *hex) {
        // Works on a copy and replaces as many bytes as the patch has, so each case has one fault
        // and the other offsets stay valid.
        QByteArray bytes = good;
        const QByteArray patch = QByteArray::fromHex(hex);
        bytes.replace(offset, patch.size(), patch);
        return bytes;
    };
    // The first case leaves three of the int's four bytes. In the last two, 01000000 is read as a
    // length of 1 with the package already at its end.
    const QByteArray cases[] = {
        good.left(good.size() - 1), patched(16, "10000000"), // type code 16
        patched(16, "ffffffff"),                             // type code -1
        patched(6, "ffffff7f"),                              // more values than bytes
        patched(10, "ffffff7f"),                             // a key longer than the package
        patched(16, "0f000000"), // byte block: the int 1 is its length, no byte follows
        patched(16, "0c000000"), // record model: likewise
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        CorvaneNet::MemoryStream malformed = streamOf(bytes);
        // A new package for each case, so that nothing read from an earlier one remains.
        DLXRequestPackage read;
        // Any standard exception will do here; what matters is that the read does not end as if it
        // had worked.
        EXPECT_THROW(read.readFrom(malformed), std::exception);
    }
}
