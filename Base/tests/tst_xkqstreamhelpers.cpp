/*
 * Pins down the binary layout that the stream helpers write and read, and how they behave on short
 * or oversized input. Writers run against an in-memory buffer whose bytes are compared with hex
 * text; readers run over a fixed byte array, often one that a writer has just produced. Expected
 * bytes are spelled out because a round trip alone would still pass if both sides changed
 * together. The remaining tests cover whole-device work: saving to and loading from files, and the
 * factories for memory streams.
 */
#include "GMemoryStream.h"
#include "PrintQt.h"
#include "XKQException.h"
#include "XKQStreamHelpers.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the writer on a fresh buffer and returns what it wrote. The byte array is returned by
// value, so it outlives the local buffer.
QByteArray written(const std::function<void(QIODevice *)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(&buffer);
    return buffer.data();
}

// A read-only device over `bytes` for the reader under test.
struct Source
{
    explicit Source(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
    }
    // Lets a test query the buffer directly, as in source->atEnd(), while device() supplies the
    // pointer the readers take.
    QIODevice *operator->() { return &m_buffer; }
    QIODevice *device() { return &m_buffer; }

    // Must stay declared before m_buffer, which is constructed with its address and reads from it
    // for the whole life of the object.
    QByteArray m_bytes;
    QBuffer m_buffer;
};

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(StreamFieldForms, WrittenBytes)
{
    struct Case
    {
        const char *label;
        std::function<void(QIODevice *)> write;
        QByteArray bytes;
    };
    const QString chinese = QString::fromUtf8("中");
    // Counts are little-endian. A short narrow string has a one-byte count of encoded bytes, so
    // one Chinese character gives 02; the wide forms have a four-byte count of UTF-16 units, so
    // "AB" gives 2 for four bytes of text. The counted wide form likewise halves its 4 bytes to 2.
    // Variants start with a two-byte tag, and a string list writes nothing at all, not even a tag.
    const QList<Case> cases = {
        {"int32", [](QIODevice *d) { writeInt32(d, -2); }, hex("feffffff")},
        {"empty short narrow", [](QIODevice *d) { writeString(d, {}, false); }, hex("00")},
        {"empty short wide", [](QIODevice *d) { writeString(d, {}, true); }, hex("00000000")},
        {"short narrow GBK", [&](QIODevice *d) { writeString(d, chinese, false); }, hex("02d6d0")},
        {"long wide AB", [](QIODevice *d) { writeLongString(d, "AB", true); },
         hex("0200000041004200")},
        {"long narrow", [](QIODevice *d) { writeLongString(d, "AB", false); }, hex("020000004142")},
        {"byte array", [](QIODevice *d) { writeByteArray(d, "xy"); }, hex("020000007879")},
        {"counted wide", [](QIODevice *d) { writeCountedBytes(d, "abcd", 4, true); },
         hex("0200000061626364")},
        {"variant bool", [](QIODevice *d) { writeVariant(d, true); }, hex("040001")},
        {"variant int", [](QIODevice *d) { writeVariant(d, 5); }, hex("010005000000")},
        {"variant string list", [](QIODevice *d) { writeVariant(d, QStringList{"a"}); },
         QByteArray()},
        {"variant ulonglong", [](QIODevice *d) { writeVariant(d, Q_UINT64_C(1) << 63); },
         hex("0a000000000000000080")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(written(c.write).toHex(), c.bytes.toHex()) << c.label;
}

TEST(StreamFieldForms, GuidIsItsBracedText)
{
    const GUID guid = guidFromString("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}");
    const QByteArray bytes = written([&](QIODevice *d) { writeGuid(d, guid); });
    // 0x26 is 38: the 36 characters of the GUID text plus its two braces. The text is written in
    // lower case even though the input was upper case.
    EXPECT_EQ(bytes.left(4), hex("26000000"));
    EXPECT_EQ(bytes.mid(4), QByteArray("{0c5d3108-b7b9-4ffe-a233-aa19e6a5fcd0}"));
    Source source(bytes);
    EXPECT_EQ(readGuidValue(source.device()), guid);
}

TEST(StreamFieldForms, VariantsRoundTrip)
{
    // The values are picked for their edges: -(2^40) does not fit 32 bits, the unsigned one has
    // its top bit set, and the byte array begins with a zero that must not end it.
    const QList<QVariant> values = {
        QVariant(true),
        QVariant(-7),
        QVariant(-(qint64(1) << 40)),
        QVariant(quint64(0xFEDCBA9876543210ull)),
        QVariant(3.25),
        QVariant(QString::fromUtf8("名称")),
        QVariant(QByteArray("\0\1\2", 3)),
        QVariant(QUuid::createUuid()),
    };
    for (const QVariant &value : values) {
        Source source(written([&](QIODevice *d) { writeVariant(d, value); }));
        const QVariant back = readVariantValue(source.device());
        // The type is checked on its own because QVariant equality may convert between types, so
        // an int read back as a 64-bit integer could still compare equal.
        EXPECT_EQ(back.type(), value.type()) << value.typeName();
        EXPECT_EQ(back, value) << value.typeName();
        // The reader must consume exactly what was written, or the next field in a stream would be
        // read from the wrong place.
        EXPECT_TRUE(source->atEnd());
    }
}

TEST(StreamFieldForms, VariantTagsWithoutWriter)
{
    // Tag 5, then the eight little-endian bytes of the double 1.0.
    Source alternative(hex("0500000000000000f03f"));
    EXPECT_EQ(readVariantValue(alternative.device()), QVariant(1.0));

    // For tag 6 the reader takes just the two tag bytes, leaves ffff in the stream and does not
    // touch the caller's variant.
    Source unknown(hex("0600ffff"));
    QVariant kept(QStringLiteral("kept"));
    readVariant(unknown.device(), kept);
    EXPECT_EQ(kept, QVariant(QStringLiteral("kept")));
    EXPECT_EQ(unknown->pos(), 2);
}

TEST(StreamFieldForms, StringsRoundTripNarrowAndWide)
{
    const QString gbkText = QString::fromUtf8("构件 Wall-01");
    // The emoji is added for the wide form only: GBK has no code for it, and in UTF-16 it takes
    // two units, which the count has to include.
    const QString wideText = gbkText + QString::fromUtf8("\U0001F600");
    for (bool wide : {false, true}) {
        const QString text = wide ? wideText : gbkText;
        Source shortSource(written([&](QIODevice *d) { writeString(d, text, wide); }));
        EXPECT_EQ(readStringValue(shortSource.device(), wide), text);
        Source longSource(written([&](QIODevice *d) { writeLongString(d, text, wide); }));
        EXPECT_EQ(readLongStringValue(longSource.device(), wide), text);
    }
}

TEST(StreamFieldForms, ShortStringLongerThanItsCountRaises)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // 255 is the most a one-byte count can hold. The limit applies to encoded bytes: 128 Chinese
    // characters take 256 bytes in GBK and are refused.
    EXPECT_NO_THROW(writeString(&buffer, QString(255, 'a'), false));
    EXPECT_THROW(writeString(&buffer, QString(128, QChar(0x4E2D)), false), XKQException);
    // One count byte plus 255 characters from the first call. The length must therefore be checked
    // before the count is written, or a stray byte would remain.
    EXPECT_EQ(buffer.size(), 256) << "nothing of the refused text is written";
}

TEST(StreamFieldForms, ReadersRefuseLengthsBeyondTheData)
{
    struct Case
    {
        const char *label;
        QByteArray bytes;
        std::function<void(QIODevice *)> read;
    };
    // Each input promises more than it holds: 05 is followed by one byte, and the copied block
    // declares 10 bytes but has 3. The count 7fffffff also doubles past the int range when it
    // counts wide characters, so the size has to be worked out in a wider type.
    const QList<Case> cases = {
        {"short narrow", hex("0541"), [](QIODevice *d) { readStringValue(d, false); }},
        {"short wide", hex("0200000041"), [](QIODevice *d) { readStringValue(d, true); }},
        {"long narrow huge", hex("ffffff7f41"),
         [](QIODevice *d) { readLongStringValue(d, false); }},
        {"long wide huge", hex("ffffff7f41"), [](QIODevice *d) { readLongStringValue(d, true); }},
        {"byte array", hex("0300000041"), [](QIODevice *d) { readByteArray(d); }},
        {"cut length", hex("0300"), [](QIODevice *d) { readByteArray(d); }},
        {"variant double", hex("02000000"), [](QIODevice *d) { readVariantValue(d); }},
        {"variant tag only", hex("01"), [](QIODevice *d) { readVariantValue(d); }},
        {"copy block", hex("0a000000414243"),
         [](QIODevice *d) {
             // The sink is open for writing so that the exception can come only from the short
             // source.
             QBuffer sink;
             sink.open(QIODevice::WriteOnly);
             copyLengthPrefixedBlock(d, &sink);
         }},
    };
    for (const Case &c : cases) {
        Source source(c.bytes);
        EXPECT_THROW(c.read(source.device()), XKQException) << c.label;
    }
}

TEST(StreamFieldForms, RawIntegerReadersFillMissingBytesWithZero)
{
    // Unlike the length-checked readers, these do not raise: 01 02 is read as 01 02 00 00.
    Source source(hex("0102"));
    EXPECT_EQ(readInt32(source.device()), 0x0201);
    Source wide(hex("0102030405060708"));
    EXPECT_EQ(readInt64(wide.device()), 0x0807060504030201ll);
    Source count(hex("ff"));
    int value = 0;
    // The result is the number of bytes actually read, which is how a caller can notice a short
    // read.
    EXPECT_EQ(readInt32To(count.device(), value), 1);
}

TEST(StreamDevices, SaveDeviceToFileReplacesTheWholeFile)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so saving has to create it.
    const QString path = dir.filePath("sub/out.bin");
    GMemoryStream first;
    first.write(QByteArray(100, 'x'));
    saveDeviceToFile(&first, path);
    GMemoryStream second;
    // Shorter than the 100 bytes already in the file, so any leftover tail would show up in the
    // loaded data.
    second.write("short");
    saveDeviceToFile(&second, path);

    GMemoryStream loaded;
    loadDeviceFromFile(&loaded, path);
    EXPECT_EQ(loaded.data(), QByteArray("short"));
    // A missing file raises nothing and leaves the earlier content in place.
    loadDeviceFromFile(&loaded, dir.filePath("missing"));
    EXPECT_EQ(loaded.data(), QByteArray("short"));
}

TEST(StreamDevices, MemoryStreamFactories)
{
    // The factories return raw pointers that the caller has to delete, hence the unique_ptr around
    // each.
    std::unique_ptr<GMemoryStream> bytes(bytesStream("abc"));
    EXPECT_EQ(bytes->data(), QByteArray("abc"));
    // Empty input gives no stream at all, so callers must check for null before use.
    EXPECT_EQ(bytesStream(QByteArray()), nullptr);
    std::unique_ptr<GMemoryStream> encoded(base64EncodeStream(bytes.get()));
    EXPECT_EQ(encoded->data(), QByteArray("YWJj"));
    // Rewinds so that decoding starts at the first character.
    encoded->seek(0);
    std::unique_ptr<GMemoryStream> decoded(base64DecodeStream(encoded.get()));
    EXPECT_EQ(decoded->data(), QByteArray("abc"));
    EXPECT_EQ(base64EncodeStream(nullptr), nullptr);

    auto *array = new QByteArray("owned");
    GMemoryStream owning(array, true, QIODevice::ReadOnly);
    EXPECT_EQ(owning.readAll(), QByteArray("owned"));
}

// A device that claims more bytes than one byte array can hold, without holding them.
class HugeDevice : public QIODevice
{
public:
    HugeDevice() { open(QIODevice::ReadOnly); }
    // About 3.2 billion, above the int maximum of 2147483647. The cast comes before the shift,
    // which would overflow in int.
    qint64 size() const override { return qint64(3) << 30; }

protected:
    qint64 readData(char *, qint64) override { return 0; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

TEST(StreamFieldForms, FieldsBeyondTwoGigabytesAreRefusedNotAllocated)
{
    HugeDevice device;
    // Asks for 2684354560 bytes: less than the device claims, so a check against the remaining
    // size would let it through, but more than an int length can express.
    EXPECT_THROW(readExactly(&device, qint64(5) << 29), XKQException);
}
