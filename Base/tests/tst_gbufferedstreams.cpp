/*
 * Drives three buffering streams over a QBuffer, with buffers of 8 or 16 bytes so that each fill
 * and flush can be worked out by hand. The writer tests compare the device contents with the
 * stream's own position and size, which include bytes still waiting in the buffer. The reader
 * tests check how much one call returns and when a seek needs the device again. Each device is
 * declared before the stream that uses it and so outlives it, which matters because the writer
 * still flushes on destruction.
 */
#include "CXKQBufferedStreamReader.h"
#include "GReadBufferedStream.h"
#include "GWriteBufferedStream.h"
#include "PrintQt.h"
#include "XKQException.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Counts what reaches the device under a buffered stream.
class CountingBuffer : public QBuffer
{
public:
    CountingBuffer() { open(QIODevice::ReadWrite); }
    int reads = 0;

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        ++reads;
        return QBuffer::readData(data, maxlen);
    }
};

// Each byte equals its own offset, so a wrong position can be read off directly from the value.
QByteArray hundredBytes()
{
    QByteArray bytes(100, Qt::Uninitialized);
    for (int i = 0; i < 100; ++i)
        bytes[i] = char(i);
    return bytes;
}

// Short reads are the design here (at most half a buffer per call), so callers loop.
QByteArray readToEnd(QIODevice &stream)
{
    QByteArray all;
    // A short read is accepted, but each call has to deliver something before the end, or the loop
    // would not finish.
    while (!stream.atEnd())
        all += stream.read(7);
    return all;
}

} // namespace

TEST(GWriteBufferedStream, BuffersUntilFullAndWritesLargePiecesStraight)
{
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    {
        GWriteBufferedStream stream(&device, 8, false);
        stream.write("12345");
        EXPECT_EQ(device.size(), 0);
        EXPECT_EQ(stream.pos(), 5);
        stream.write("678");
        EXPECT_EQ(device.data(), QByteArray("12345678"));
        EXPECT_EQ(stream.pos(), 8);
        // Ten bytes meet an empty buffer of 8: eight reach the device, making 16, and two stay
        // pending, so the position is 18.
        stream.write("abcdefghij");
        EXPECT_EQ(device.size(), 16);
        EXPECT_EQ(stream.pos(), 18);
        // The two pending bytes must go out before the 20 new ones to keep the order: 16 + 2 + 20
        // = 38.
        stream.write(QByteArray(20, 'z'));
        EXPECT_EQ(device.size(), 38) << "a large write flushes and goes straight through";
        EXPECT_EQ(stream.pos(), 38);
        stream.write("tail");
        // The size counts 38 bytes on the device plus the 4 of "tail" still buffered; leaving the
        // scope writes those out.
        EXPECT_EQ(stream.size(), 42);
    }
    EXPECT_EQ(device.data(), QByteArray("12345678abcdefghij") + QByteArray(20, 'z') + "tail");
}

TEST(GWriteBufferedStream, SeekAndReadFlushFirst)
{
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    GWriteBufferedStream stream(&device, 16, false);
    stream.write("hello world");
    ASSERT_TRUE(stream.seek(6));
    EXPECT_EQ(device.data(), QByteArray("hello world"));
    EXPECT_EQ(stream.read(5), QByteArray("world"));
    stream.seek(0);
    stream.write("J");
    // The "J" sits in the buffer after the write, so the device has to be flushed before its data
    // is compared.
    stream.flushBuffer();
    EXPECT_EQ(device.data(), QByteArray("Jello world"));
}

TEST(GReadBufferedStream, HalfABufferPerCallAndSeeksInsideTheBuffer)
{
    CountingBuffer device;
    device.write(hundredBytes());
    device.seek(0);
    GReadBufferedStream stream(&device, 8, false);
    char piece[50];
    EXPECT_EQ(stream.read(piece, 50), 4) << "an unbuffered device read returns at most half";
    EXPECT_EQ(QByteArray(piece, 4), hundredBytes().left(4));

    EXPECT_EQ(readToEnd(stream), hundredBytes().mid(4));

    // The first stream has moved the shared device to its end, so it is rewound before a second
    // stream starts on it.
    device.seek(0);
    GReadBufferedStream fresh(&device, 8, false);
    EXPECT_EQ(fresh.read(6), hundredBytes().left(6));
    const int readsBefore = device.reads;
    ASSERT_TRUE(fresh.seek(2));
    EXPECT_EQ(fresh.read(1), QByteArray(1, char(2)));
    EXPECT_EQ(device.reads, readsBefore) << "the seek stayed inside the buffer";
    // Offset 90 lies far outside the 8 buffered bytes, so this seek has to discard them and go on
    // from the device.
    ASSERT_TRUE(fresh.seek(90));
    EXPECT_EQ(readToEnd(fresh), hundredBytes().mid(90));
}

TEST(CXKQBufferedStreamReader, ReadsAcrossBufferAndSourceAndCannotWrite)
{
    CountingBuffer device;
    device.write(hundredBytes());
    // The write left the device at 100, yet the reader starts at offset 0, so no rewind is needed
    // here.
    CXKQBufferedStreamReader reader(&device, 8);
    char out[100];
    EXPECT_EQ(reader.read(out, 3), 3);
    EXPECT_EQ(QByteArray(out, 3), hundredBytes().left(3));
    // Three of the first 8 bytes are used, so 5 come from the buffer, 24 as three whole buffers
    // and 1 from a new fill. Unlike GReadBufferedStream, one call delivers the full amount while
    // data lasts.
    EXPECT_EQ(reader.read(out, 30), 30) << "buffered rest, whole buffers, then a fill";
    EXPECT_EQ(QByteArray(out, 30), hundredBytes().mid(3, 30));
    EXPECT_EQ(reader.seekFrom(-5, 2), 95);
    EXPECT_EQ(reader.read(out, 50), 5);
    EXPECT_EQ(QByteArray(out, 5), hundredBytes().right(5));
    EXPECT_EQ(reader.read(out, 1), 0);
    // An unknown origin leaves the position at 100, which is why the next step of -100 from the
    // current position lands on 0.
    EXPECT_EQ(reader.seekFrom(10, 7), 100);
    EXPECT_EQ(reader.seekFrom(-100, 1), 0);
    EXPECT_THROW(reader.write("x", 1), XKQException);
}
