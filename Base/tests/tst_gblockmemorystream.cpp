/*
 * Checks a growing in-memory stream that stores its bytes in blocks, by writing known bytes,
 * moving the position and comparing what comes back. Sizes and offsets gather around 3800, where a
 * second block begins. Each test builds its own stream and writes to it straight after
 * construction, with no call to open.
 */
#include "GBlockMemoryStream.h"
#include "PrintQt.h"

#include <gtest/gtest.h>

namespace {

// Since 31 is odd, 256 successive bytes are all different, so a shifted or misplaced block shows
// up in a comparison.
QByteArray pattern(int size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xFF);
    return bytes;
}

} // namespace

TEST(GBlockMemoryStream, BlockCountsAtTheBoundaries)
{
    // A non-empty stream is expected to have size / 3800 + 1 blocks: 3799 gives 1, while 3800
    // already gives 2 because an exactly filled block is followed by a fresh one.
    const QList<QPair<int, int>> cases = {{0, 0},    {1, 1},    {3799, 1},
                                          {3800, 2}, {7600, 3}, {7601, 3}};
    for (const auto &c : cases) {
        GBlockMemoryStream stream;
        stream.write(pattern(c.first));
        EXPECT_EQ(stream.blockCount(), c.second) << c.first;
        EXPECT_EQ(stream.size(), c.first);
        stream.seek(0);
        EXPECT_EQ(stream.readAll(), pattern(c.first));
    }
}

TEST(GBlockMemoryStream, WritesAndReadsAcrossBlocks)
{
    GBlockMemoryStream stream;
    stream.write(pattern(8000));
    // Ten bytes from 3795 end at 3805, so this write straddles the block edge at 3800.
    stream.seek(3795);
    stream.write(pattern(10, 7));
    stream.seek(3795);
    EXPECT_EQ(stream.read(10), pattern(10, 7));
    EXPECT_EQ(stream.pos(), 3805);
    stream.seek(3790);
    EXPECT_EQ(stream.read(30),
              pattern(8000).mid(3790, 5) + pattern(10, 7) + pattern(8000).mid(3805, 15));
    EXPECT_EQ(stream.size(), 8000) << "overwriting does not grow";
}

TEST(GBlockMemoryStream, SeekBeyondTheEndThenWriteGrows)
{
    GBlockMemoryStream stream;
    stream.write("ab");
    ASSERT_TRUE(stream.seek(5000));
    // Seeking past the end leaves the size at 2, so there is nothing to read; the write at 5000
    // then makes it 5001.
    EXPECT_EQ(stream.read(1), QByteArray());
    stream.write("z");
    EXPECT_EQ(stream.size(), 5001);
    stream.seek(0);
    EXPECT_EQ(stream.read(2), QByteArray("ab"));
}

TEST(GBlockMemoryStream, ResetEmptiesAndOpenKeepsBytes)
{
    GBlockMemoryStream stream;
    stream.write(pattern(5000));
    stream.close();
    EXPECT_FALSE(stream.open(QIODevice::NotOpen));
    ASSERT_TRUE(stream.open(QIODevice::Truncate));
    EXPECT_TRUE(stream.openMode() & QIODevice::WriteOnly);
    EXPECT_EQ(stream.size(), 5000) << "Truncate keeps the bytes";
    // Unlike QIODevice::reset, which just rewinds, this one also drops the contents.
    EXPECT_TRUE(stream.reset());
    EXPECT_EQ(stream.size(), 0);
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_EQ(stream.blockCount(), 0);
}

TEST(GBlockMemoryStream, ResizeAndSeekFrom)
{
    GBlockMemoryStream stream;
    stream.write(pattern(9000));
    stream.resize(4000);
    EXPECT_EQ(stream.size(), 4000);
    EXPECT_EQ(stream.blockCount(), 2);
    EXPECT_EQ(stream.pos(), 4000);
    // Origin 2 counts from the end (4000 - 10), origin 1 from the current position (3990 + 5), and
    // the unknown origin 9 leaves the position at 3995.
    EXPECT_EQ(stream.seekFrom(-10, 2), 3990);
    EXPECT_EQ(stream.seekFrom(5, 1), 3995);
    EXPECT_EQ(stream.seekFrom(7, 9), 3995);
    stream.seek(0);
    EXPECT_EQ(stream.readAll(), pattern(4000));
    EXPECT_EQ(stream.toByteArray(), pattern(4000));
}

TEST(GBlockMemoryStream, SetBufferEmptiesOnlyAClosedStream)
{
    GBlockMemoryStream stream;
    stream.write(pattern(5000));
    stream.setBuffer(nullptr);
    EXPECT_EQ(stream.size(), 5000) << "an open stream is left alone";
    stream.close();
    stream.setBuffer(nullptr);
    EXPECT_EQ(stream.size(), 0);
    EXPECT_EQ(stream.blockCount(), 0);
}
