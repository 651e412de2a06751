// Kernel bodies: the compact corner index and the records the blob writers produce.
#include "blob/BodyWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Stepweave;

namespace {

// A unit cube as 6 faces of 4 corners, one point per corner.
std::vector<Vector3> cubeCorners()
{
    // The bits of a vertex number are its coordinates: bit 0 is x, bit 1 is y and bit 2 is z, so 5
    // (binary 101) is (1, 0, 1). Each number occurs in three faces, giving 24 corners for 8
    // points.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Vector3> corners;
    for (const auto &face : faces) {
        for (const int v : face)
            corners.push_back({double(v & 1), double((v >> 1) & 1), double((v >> 2) & 1)});
    }
    return corners;
}

// Passes no index, so the constructor builds one by merging equal corners. Six loops of 4 use up
// the 24 corners, and each face takes one loop.
BoundaryRepresentation cube()
{
    return BoundaryRepresentation(cubeCorners(), std::vector<int16_t>(6, 4),
                                  std::vector<int16_t>(6, 1));
}

// Reads little-endian fields back from a record.
struct RecordReader
{
    const uint8_t *p;
    template<typename T>
    T next()
    {
        // Copied with memcpy because a field may start at an unaligned address; the pointer then
        // moves on by the field's size, so reads must follow the record's order.
        T v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
};

} // namespace

TEST(BoundaryRepresentationTest, CubeCornersBecomeEightVerticesInOrderOfFirstAppearance)
{
    const BoundaryRepresentation body = cube();
    ASSERT_TRUE(body.hasCornerIndices());
    EXPECT_EQ(body.vertices().size(), 8u);
    ASSERT_EQ(body.cornerIndices().size(), 24u);
    const std::vector<Vector3> corners = cubeCorners();
    for (size_t k = 0; k < corners.size(); ++k)
        EXPECT_EQ(body.vertices()[size_t(body.cornerIndices()[k])], corners[k]) << k;
    // The first face 0, 2, 3, 1 is numbered 0, 1, 2, 3 as its points appear, and the second face
    // opens with a new point, number 4. Cube vertex 2 therefore ends up at position 1.
    EXPECT_EQ(std::vector<int16_t>(body.cornerIndices().begin(), body.cornerIndices().begin() + 5),
              (std::vector<int16_t>{0, 1, 2, 3, 4}));
}

TEST(BoundaryRepresentationTest, IndexOnlyBelowThe16BitLimit)
{
    struct Case
    {
        size_t points;
        bool indexed;
    };
    for (const Case c : {Case{32767, true}, Case{32768, false}}) {
        std::vector<Vector3> corners(c.points);
        // All points differ, so merging removes none and the size stays the same with or without
        // an index.
        for (size_t i = 0; i < c.points; ++i)
            corners[i] = {double(i), 0.0, 0.0};
        const BoundaryRepresentation body(std::move(corners), {int16_t(3)}, {int16_t(1)});
        EXPECT_EQ(body.hasCornerIndices(), c.indexed) << c.points;
        EXPECT_EQ(body.vertices().size(), c.points);
        std::vector<uint8_t> bytes(size_t(body.serializedSize(false)));
        uint8_t *cursor = bytes.data();
        writeBoundaryRepresentation(false, body, cursor);
        // serializedSize counts the 4-byte kind, which this writer leaves to its caller, so the
        // cursor stops 4 bytes short of the full size.
        EXPECT_EQ(size_t(cursor - bytes.data()) + 4, bytes.size());
        // Skips the point count and 24 bytes per point to reach the index count. Without an index
        // that field is still written, as 0.
        RecordReader in{bytes.data() + 4 + 24 * c.points};
        EXPECT_EQ(in.next<int32_t>(), c.indexed ? int32_t(c.points) : 0);
    }
}

// Equality is by value and without tolerance: 0.0 and -0.0 become one point, which a comparison of
// bytes would keep apart, while a difference of 1e-12 makes a second point.
TEST(BoundaryRepresentationTest, MergesOnlyExactlyEqualPoints)
{
    const BoundaryRepresentation body({{0.0, 1.0, 2.0}, {-0.0, 1.0, 2.0}, {1e-12, 1.0, 2.0}},
                                      {int16_t(3)}, {int16_t(1)});
    EXPECT_EQ(body.vertices().size(), 2u);
    EXPECT_EQ(body.cornerIndices(), (std::vector<int16_t>{0, 0, 1}));
}

// The first two points are equal, yet all three remain: buildCornerIndex does nothing when an
// index was given, so the indices keep pointing at the points they were made for.
TEST(BoundaryRepresentationTest, GivenIndexIsKept)
{
    BoundaryRepresentation body({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 1, 2}, {3}, {1});
    body.buildCornerIndex();
    EXPECT_EQ(body.vertices().size(), 3u);
    EXPECT_EQ(body.cornerIndices(), (std::vector<int16_t>{0, 1, 2}));
}

TEST(BodyWriterTest, CubeRecordLayoutAndSizes)
{
    const BoundaryRepresentation body = cube();
    EXPECT_EQ(body.serializedSize(false), 284);
    // Single precision halves just the points, from 192 to 96 bytes; counts, indices and loops
    // keep their widths, so 284 becomes 188.
    EXPECT_EQ(body.serializedSize(true), 188);
    std::vector<uint8_t> bytes(284 - 4);
    uint8_t *cursor = bytes.data();
    writeBoundaryRepresentation(false, body, cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    RecordReader in{bytes.data()};
    EXPECT_EQ(in.next<int32_t>(), 8);
    in.p += 8 * 24;
    EXPECT_EQ(in.next<int32_t>(), 24);
    in.p += 24 * 2;
    EXPECT_EQ(in.next<int32_t>(), 6);
    EXPECT_EQ(in.next<int16_t>(), 4);
    // Passes the other five loop sizes, of 2 bytes each, to reach the face count.
    in.p += 5 * 2;
    EXPECT_EQ(in.next<int32_t>(), 6);
    EXPECT_EQ(in.next<int16_t>(), 1);

    std::vector<uint8_t> single(188 - 4);
    cursor = single.data();
    writeBoundaryRepresentation(true, body, cursor);
    EXPECT_EQ(cursor, single.data() + single.size());
    // Skips the point count, the first point and the x of the second. The second point stored is
    // (0, 1, 0), so the float read is its y.
    RecordReader floats{single.data() + 4 + 12 + 4};
    EXPECT_EQ(floats.next<float>(), 1.0f);
}

TEST(BodyWriterTest, ExtrusionRecordAndTransform)
{
    Extrusion body({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 3});
    // Kind 4, point count 4, four points of 24 bytes (96) and the direction (24) make 128; with
    // floats it is 4 + 4 + 48 + 12 = 68.
    EXPECT_EQ(body.serializedSize(false), 128);
    EXPECT_EQ(body.serializedSize(true), 68);
    Matrix4 move = identityMatrix();
    // Element 3 holds the x translation. It moves the profile's points but not the direction,
    // which is a vector and stays (0, 0, 3).
    move[3] = 1000.0;
    body.transform(move);
    EXPECT_EQ(body.profile()[1], (Vector3{1001, 0, 0}));
    EXPECT_EQ(body.direction(), (Vector3{0, 0, 3}));

    std::vector<std::unique_ptr<Geometry>> bodies;
    bodies.push_back(body.clone());
    std::vector<uint8_t> bytes(bodyListSize(false, bodies));
    // The list puts 2 bytes ahead of the 128-byte record.
    ASSERT_EQ(bytes.size(), 130u);
    writeBodyList(false, bodies, bytes.data());
    RecordReader in{bytes.data()};
    EXPECT_EQ(in.next<int16_t>(), 0);
    EXPECT_EQ(in.next<int32_t>(), kExtrusionKind);
    EXPECT_EQ(in.next<int32_t>(), 4);
    EXPECT_EQ(in.next<double>(), 1000.0);
    // The direction comes last, so the final 8 bytes are its z.
    in.p = bytes.data() + bytes.size() - 8;
    EXPECT_EQ(in.next<double>(), 3.0);
}

// An empty list has size 0, without even the 2-byte prefix, so the writer must not touch the
// memory it is given.
TEST(BodyWriterTest, EmptyListWritesNothing)
{
    const std::vector<std::unique_ptr<Geometry>> none;
    EXPECT_EQ(bodyListSize(true, none), 0u);
    uint8_t untouched[4] = {7, 7, 7, 7};
    writeBodyList(true, none, untouched);
    EXPECT_EQ(untouched[0], 7);
}
