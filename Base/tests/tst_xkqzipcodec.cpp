/*
 * Tests the building blocks of the zip container one by one: the CRC-32, the deflate and inflate
 * helpers, and the password cipher. The deflate helpers come in forms that work on whole byte
 * arrays and forms that work from device to device, and both are held to the same data and
 * checksums. Inflating is told the size to expect, and a stream that yields more or less is
 * refused. The cipher tests write through the encrypting stream, rewind the buffer and read it
 * back through the decrypting one.
 */
#include "PrintQt.h"
#include "XKQZipCipherKeys.h"
#include "XKQZipCodec.h"
#include "XKQZipDecryptStream.h"
#include "XKQZipEncryptStream.h"
#include "ZipTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

#include <zlib.h>

TEST(ZipCrc32, KnownValuesAndTheTableUpdate)
{
    // 0xCBF43926 is the standard CRC-32 check value for these nine digits.
    EXPECT_EQ(crc32Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32Of(QByteArray()), 0u);
    // updateCrc32 is the bare step for one byte: the caller starts from all ones and inverts the
    // result at the end. With no bytes at all that gives ~0xFFFFFFFF = 0, the value expected for
    // empty data above.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : QByteArray("123456789"))
        crc = updateCrc32(quint8(c), crc);
    EXPECT_EQ(~crc, 0xCBF43926u);
}

TEST(ZipCrc32, DeviceAtItsEndIsStillCoveredWhole)
{
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    // Writing leaves the device at its end, so a checksum taken from the current position would
    // cover nothing.
    device.write(noisyText(100000));
    EXPECT_EQ(crc32OfDevice(&device), crc32Of(noisyText(100000)));
    EXPECT_TRUE(device.atEnd());
}

TEST(ZipDeflate, LargeDataRoundTripsAcrossPasses)
{
    const QByteArray data = noisyText(200000);
    QBuffer source;
    source.open(QIODevice::ReadWrite);
    source.write(data);
    std::unique_ptr<QBuffer> zlibData(deflateToMemory(&source));
    // The buffer comes back rewound, ready to be read, and belongs to the caller.
    EXPECT_EQ(zlibData->pos(), 0);
    std::unique_ptr<QIODevice> inflated(inflateToBlockStream(zlibData.get()));
    EXPECT_EQ(inflated->readAll(), data);
    EXPECT_EQ(deflateToMemory(nullptr), nullptr);
    // A device left at its end is still read whole.
    ASSERT_TRUE(zlibData->atEnd());
    inflated.reset(inflateToBlockStream(zlibData.get()));
    EXPECT_EQ(inflated->readAll(), data);

    QByteArray back;
    ASSERT_TRUE(rawInflate(rawDeflate(data), data.size(), &back));
    EXPECT_EQ(back, data);
    // The size must match exactly. One byte too few fails and leaves the output empty; below, the
    // 15 bytes of "one small piece" are refused for 5 as well as for 99.
    EXPECT_FALSE(rawInflate(rawDeflate(data), data.size() - 1, &back)) << "stops at the size";
    EXPECT_TRUE(back.isEmpty());
    EXPECT_FALSE(rawInflate(rawDeflate("one small piece"), 5, &back));
    EXPECT_FALSE(rawInflate(rawDeflate("one small piece"), 99, &back));
    // Empty data still makes one final block: three header bits and a seven-bit end code fill the
    // bytes 03 00. The length is given because the second byte is zero and would end the literal.
    EXPECT_EQ(rawDeflate(QByteArray()), QByteArray("\x03\x00", 2));
    EXPECT_TRUE(rawInflate(rawDeflate(QByteArray()), 0, &back));
    EXPECT_TRUE(rawInflate(QByteArray(), 0, &back));
}

// Empty data still deflates to a complete stream: zero bytes are no zlib stream, which zlib
// itself refuses (and unzip refuses an entry holding zero deflated bytes).
TEST(ZipDeflate, EmptyDataDeflatesToACompleteStream)
{
    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    std::unique_ptr<QBuffer> zlibData(deflateToMemory(&empty));
    const QByteArray stream = zlibData->data();
    Bytef out[1];
    uLongf size = sizeof out;
    EXPECT_EQ(::uncompress(out, &size, reinterpret_cast<const Bytef *>(stream.constData()),
                           uLong(stream.size())),
              Z_OK);
    EXPECT_EQ(size, 0u);
    // uncompress overwrites size with the number of bytes produced, 0 after the first call, so the
    // room has to be set again.
    size = sizeof out;
    EXPECT_NE(::uncompress(out, &size, reinterpret_cast<const Bytef *>(""), 0), Z_OK);
}

TEST(ZipDeflate, StreamingFormsMatchTheWholeForms)
{
    const QByteArray data = noisyText(100000);
    QBuffer source(const_cast<QByteArray *>(&data));
    source.open(QIODevice::ReadOnly);
    QBuffer compressed;
    compressed.open(QIODevice::ReadWrite);
    quint32 crc = 0;
    qint64 size = 0;
    // The CRC and the size reported are those of the data before compression, the values a zip
    // header needs.
    ASSERT_TRUE(rawDeflateDevice(&source, &compressed, &crc, &size));
    EXPECT_EQ(crc, crc32Of(data));
    EXPECT_EQ(size, data.size());

    // Writing left the buffer at its end, so it is rewound before each inflate.
    compressed.seek(0);
    QBuffer inflated;
    inflated.open(QIODevice::ReadWrite);
    ASSERT_EQ(rawInflateDevice(&compressed, &inflated, data.size(), &crc), InflateResult::Complete);
    EXPECT_EQ(inflated.data(), data);
    compressed.seek(0);
    QBuffer limited;
    limited.open(QIODevice::ReadWrite);
    // The data are sound but longer than the 1000 bytes allowed, which counts as bad data, and no
    // more than the limit reaches the target.
    EXPECT_EQ(rawInflateDevice(&compressed, &limited, 1000, &crc), InflateResult::BadData);
    EXPECT_LE(limited.size(), 1000);
}

namespace {

// Takes writes until it holds `room` bytes and refuses every one after, as a full disk does.
class FullDevice : public QBuffer
{
public:
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::ReadWrite);
    }

protected:
    qint64 writeData(const char *data, qint64 count) override
    {
        // A write that does not fit is refused whole. With room for 70000 and 60000 held, another
        // 20000 would make 80000, so it returns -1 and the 60000 stay.
        return size() + count > m_room ? -1 : QBuffer::writeData(data, count);
    }

private:
    qint64 m_room;
};

struct InflateCase
{
    const char *what;
    qint64 room;         // bytes the target takes
    bool corrupt;        // the first block gets the reserved block type
    qint64 expectedSize; // size the data must inflate to, -1 for their real size
    InflateResult result;
};

class ZipInflateDevice : public ::testing::TestWithParam<InflateCase>
{};

} // namespace

// A target that stops taking bytes is reported apart from data that do not inflate as expected,
// so that a full disk is not blamed on the archive.
TEST_P(ZipInflateDevice, WriteFailuresAreToldApartFromBadData)
{
    const InflateCase &c = GetParam();
    const QByteArray data = noisyText(300000);
    QByteArray deflated = rawDeflate(data);
    // The lowest three bits of a deflate stream are the final-block flag and the two-bit block
    // type. Setting 0x06 makes the type 3, which is reserved, and leaves the flag as it was.
    if (c.corrupt)
        deflated[0] = char(deflated[0] | 0x06);
    QBuffer source(&deflated);
    source.open(QIODevice::ReadOnly);
    FullDevice target(c.room);
    quint32 crc = 0;
    EXPECT_EQ(
        rawInflateDevice(&source, &target, c.expectedSize < 0 ? data.size() : c.expectedSize, &crc),
        c.result)
        << c.what;
    EXPECT_LE(target.size(), c.room) << c.what;
}

// The data are 300000 bytes, so a room of 1 << 20 (1048576) takes them all and 70000 does not. The
// last two cases use sound data and fail only because 1000 and 400000 differ from the real size.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZipInflateDevice,
    ::testing::Values(
        InflateCase{"whole", 1 << 20, false, -1, InflateResult::Complete},
        InflateCase{"target full after the first piece", 70000, false, -1,
                    InflateResult::WriteFailed},
        InflateCase{"target refusing from the start", 0, false, -1, InflateResult::WriteFailed},
        InflateCase{"corrupt data", 1 << 20, true, -1, InflateResult::BadData},
        InflateCase{"more data than expected", 1 << 20, false, 1000, InflateResult::BadData},
        InflateCase{"less data than expected", 1 << 20, false, 400000, InflateResult::BadData}));

TEST(ZipCipher, PasswordCharactersEnterByTheirLowByte)
{
    XKQZipCipherKeys a;
    XKQZipCipherKeys b;
    // The low byte of 0x0141 is 0x41, so both passwords feed the same byte to the keys.
    a.setPassword(QString(QChar(0x0141)));
    b.setPassword(QString(QChar(0x0041)));
    EXPECT_EQ(a.key0(), b.key0());
    EXPECT_EQ(a.key1(), b.key1());
    EXPECT_EQ(a.key2(), b.key2());
}

TEST(ZipCipher, EncryptStreamOutputDecryptsWithTheSamePassword)
{
    QBuffer target;
    target.open(QIODevice::ReadWrite);
    {
        // The inner scope ends the encrypting stream before the target is examined.
        XKQZipEncryptStream encrypt(&target, 0xAB000000u, QStringLiteral("pw"));
        EXPECT_TRUE(encrypt.isReady());
        encrypt.write("secret data");
    }
    // The cipher puts a 12-byte header before the 11 bytes of text.
    EXPECT_EQ(target.size(), 12 + 11);
    EXPECT_EQ(target.data().indexOf("secret"), -1);

    target.seek(0);
    XKQZipDecryptStream decrypt(&target, 0xAB000000u, QStringLiteral("pw"));
    // The header has to be consumed first: it brings the keys to the state in which the data were
    // encrypted.
    ASSERT_TRUE(decrypt.checkHeader());
    EXPECT_EQ(decrypt.readAll(), QByteArray("secret data"));

    // A wrong password can pass the header check by chance. If one byte is compared, as is usual
    // for this cipher, that is 1 in 256, or about 0.2 passes in 50 tries, so a bound of 5 leaves
    // ample room.
    int passed = 0;
    for (int i = 0; i < 50; ++i) {
        target.seek(0);
        XKQZipDecryptStream wrong(&target, 0xAB000000u, QStringLiteral("wrong%1").arg(i));
        if (wrong.checkHeader())
            ++passed;
        else
            EXPECT_EQ(target.pos(), 0) << "a failed check steps back over the header";
    }
    EXPECT_LT(passed, 5);
}
