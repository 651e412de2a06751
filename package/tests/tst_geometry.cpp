// Geometry intake: blob decoding of every kind, same-body detection and malformed blobs.

#include "BodyIntakeQueue.h"
#include "GeometryIntake.h"
#include "LastError.h"
#include "Model.h"
#include "PackageTestSupport.h"

#include <bodies/CBody.h>
#include <bodies/CPolyhedronBody.h>
#include <ikat/BlobDecoder.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

using namespace ikattest;

namespace {

// Writes blob fields little-endian, as the IFC engine serialises bodies.
struct Blob
{
    std::vector<uint8_t> bytes;

    // The field's width is that of the argument's type and the bytes are copied as the host holds
    // them, so callers cast every count to int32_t; passing a size_t unchanged would write eight
    // bytes on a 64-bit build and shift all later fields. Returning the blob itself lets calls
    // chain in stored order.
    template<class T>
    Blob &put(T value)
    {
        const auto *p = reinterpret_cast<const uint8_t *>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
        return *this;
    }
    Blob &point(double x, double y, double z) { return put(x).put(y).put(z); }
    Blob &append(const Blob &other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }
};

using Vec = std::array<double, 3>;

// An irregular tetrahedron: no symmetry, so a match fixes the motion.
const std::vector<Vec> kTetra = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 5}};

// Layout: kind 0, then four lists, each led by an int32 count: vertices as three doubles, int16
// vertex indexes, int16 loop sizes, and int16 loop counts per face. Nothing is checked here, so
// the malformed-blob tests can pass lists that contradict each other. The tetrahedron below takes
// 8 + 96 + 4 + 24 + 4 + 8 + 4 + 8 = 156 bytes.
Blob polyhedron(const std::vector<Vec> &points, const std::vector<int16_t> &indexes,
                const std::vector<int16_t> &loopSizes, const std::vector<int16_t> &faceLoops)
{
    Blob b;
    b.put(int32_t(0)).put(int32_t(points.size()));
    for (const Vec &p : points)
        b.point(p[0], p[1], p[2]);
    b.put(int32_t(indexes.size()));
    for (int16_t i : indexes)
        b.put(i);
    b.put(int32_t(loopSizes.size()));
    for (int16_t s : loopSizes)
        b.put(s);
    b.put(int32_t(faceLoops.size()));
    for (int16_t f : faceLoops)
        b.put(f);
    return b;
}

Blob tetrahedron()
{
    // Twelve indexes are cut into four loops of three, and each face takes one loop. Every loop
    // winds so that its normal points outward: 0, 2, 1 is the base seen from below.
    return polyhedron(kTetra, {0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 2}, {3, 3, 3, 3}, {1, 1, 1, 1});
}

Blob cube()
{
    std::vector<Vec> corners;
    // The bits of the corner's number are its x, y and z: corner 5 is binary 101, so it lies at
    // (1, 0, 1). The index list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back({double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)});
    return polyhedron(corners,
                      {0, 2, 3, 1, 4, 5, 7, 6, 0, 1, 5, 4, 2, 6, 7, 3, 0, 4, 6, 2, 1, 3, 7, 5},
                      {4, 4, 4, 4, 4, 4}, {1, 1, 1, 1, 1, 1});
}

// A 2 x 3 rectangle extruded by 4 along z.
Blob faceExtrusion()
{
    Blob b;
    // Kind 1 holds a point count, the points of the face in space, and last the extrusion vector.
    b.put(int32_t(1)).put(int32_t(4));
    b.point(2, 0, 0).point(0, 0, 0).point(0, 3, 0).point(2, 3, 0);
    return b.point(0, 0, 4);
}

// A unit square along z from 0 to 3, offsets 0.5 and 0.25: depth 2.25.
Blob profileExtrusion()
{
    Blob b;
    b.put(int32_t(2)).put(int32_t(4));
    for (const auto &p : {std::array<double, 2>{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        b.put(p[0]).put(p[1]);
    // In order: the axis start (0, 0, 0), the axis end (0, 0, 3), and the offsets cut from the two
    // ends, hence 3 - 0.5 - 0.25 = 2.25.
    for (double v : {0.0, 0.0, 0.0, 0.0, 0.0, 3.0, 0.5, 0.25})
        b.put(v);
    return b;
}

// A 1 x 2 profile in the xy plane swept along a path; vectors are stored z, y, x.
Blob sweepHead(int32_t pathKind)
{
    Blob b;
    // After the kind come the origin, the X direction and the in-plane vector. With z stored
    // first, (0, 0, 1) means the x axis.
    b.put(int32_t(3)).point(0, 0, 0).point(0, 0, 1).point(0, 1, 0);
    b.put(int32_t(4));
    for (const auto &p : {std::array<double, 2>{0, 0}, {1, 0}, {1, 2}, {0, 2}})
        b.put(p[0]).put(p[1]);
    // The blob ends at the path kind, so a caller must append the points that belong to that path
    // before it can be decoded.
    return b.put(pathKind);
}

// Straight up 5 along z.
Blob sweep()
{
    return sweepHead(0).point(0, 0, 0).point(5, 0, 0);
}

// A quarter circle about the axis through x = -5 parallel to y, starting up z.
Blob arcSweep()
{
    // The arc is given by its start, a point halfway and its end. Measured from the axis at x =
    // -5, the halfway point lies h along both x and z, and h = 5/√2 keeps it at radius 5; the end
    // has z 5 and x -5, a full quarter turn on.
    const double h = 5 / std::sqrt(2.0);
    return sweepHead(1).point(0, 0, 0).point(h, 0, h - 5).point(5, 0, -5).put(int32_t(0));
}

// Gets a real serialised body by decoding a polyhedron blob and asking the result for its bytes,
// then wraps them as kind 5 with an int32 byte length. The input must decode, since the body is
// used without a null check.
Blob nativeStream(const Blob &polyhedronBlob)
{
    ikat::MemoryDataReader reader(polyhedronBlob.bytes.data(),
                                  int64_t(polyhedronBlob.bytes.size()));
    vmk::CBody *body = ikat::decodeBlobBody(reader).body;
    const std::vector<uint8_t> stream = body->ToBytes();
    body->Free();
    Blob b;
    b.put(int32_t(5)).put(int32_t(stream.size()));
    b.bytes.insert(b.bytes.end(), stream.begin(), stream.end());
    return b;
}

// The caller owns the returned body and must Free it. The reader, and often a temporary blob too,
// is gone by the time a test uses the body.
ikat::DecodedBody decode(const Blob &blob)
{
    ikat::MemoryDataReader reader(blob.bytes.data(), int64_t(blob.bytes.size()));
    return ikat::decodeBlobBody(reader);
}

TEST(MemoryDataReaderTest, ReadsStopAtTheEndAndMovesBeyondItThrow)
{
    const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    ikat::MemoryDataReader reader(data, 6);
    uint8_t out[8] = {};
    EXPECT_EQ(reader.read(out, 4), 4);
    // Only two of the four bytes asked for are left, so the read is cut short and overwrites just
    // out[0] and out[1] with 5 and 6.
    EXPECT_EQ(reader.read(out, 4), 2);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(reader.read(out, 4), 0);
    reader.seek(6); // the end itself is allowed
    EXPECT_THROW(reader.seek(7), ikat::BlobError);
    reader.rewind();
    // skip answers the position after it, as every IDataReader of the program does.
    EXPECT_EQ(reader.skip(1), 1);
    EXPECT_EQ(reader.skip(1), 2);
    EXPECT_THROW(reader.skip(5), ikat::BlobError);
    // A negative skip moves back within the data, never before its start.
    EXPECT_EQ(reader.skip(-1), 1);
    EXPECT_THROW(reader.skip(-2), ikat::BlobError);
    // The position was 1 before the refused skip(-2); answering 2 here shows that the failed move
    // left it alone.
    EXPECT_EQ(reader.skip(1), 2);
    EXPECT_THROW(reader.back(3), ikat::BlobError);
    // The sub-reader covers the next four bytes from position 2, so its first byte is 3, and
    // creating it does not advance the parent. Four bytes are all that remain, which is why a
    // length of 5 is refused below.
    const std::unique_ptr<IDataReader> sub(reader.createSubReader(4));
    EXPECT_EQ(sub->size(), 4);
    EXPECT_EQ(reader.position(), 2);
    EXPECT_EQ(sub->read(out, 1), 1);
    EXPECT_EQ(out[0], 3);
    EXPECT_THROW(reader.createSubReader(5), ikat::BlobError);
    EXPECT_THROW(reader.createSubReader(-1), ikat::BlobError);
}

TEST(BlobDecoderTest, EveryKindDecodesToABodyOfTheExpectedVolume)
{
    struct Case
    {
        const char *what;
        Blob blob;
        double volume;
    };
    const Blob native = nativeStream(cube());
    const Case cases[] = {
        {"polyhedron", cube(), 1.0},
        {"face extrusion", faceExtrusion(), 24.0},
        {"profile extrusion", profileExtrusion(), 2.25},
        {"sweep along a line", sweep(), 10.0},
        {"native stream", native, 1.0},
    };
    for (const Case &c : cases) {
        const ikat::DecodedBody decoded = decode(c.blob);
        ASSERT_NE(decoded.body, nullptr) << c.what;
        // The absolute value accepts either face orientation, as an inward-facing body may report
        // a negative volume.
        EXPECT_NEAR(std::abs(decoded.body->Volume()), c.volume, 1e-9) << c.what;
        // The consumed count must reach the blob's exact end: with several bodies in one blob, it
        // tells where the next one starts.
        EXPECT_EQ(decoded.consumed, int32_t(c.blob.bytes.size())) << c.what;
        decoded.body->Free();
    }
    // The length field follows the four-byte kind, and the stream follows it, so a native blob
    // consumes 8 bytes plus whatever the length says.
    int32_t streamSize = 0;
    std::memcpy(&streamSize, native.bytes.data() + 4, 4);
    const ikat::DecodedBody decoded = decode(native);
    EXPECT_EQ(decoded.consumed, 8 + streamSize);
    decoded.body->Free();
}

TEST(BlobDecoderTest, PlacesProfileExtrusionAndSweepByTheirStoredAxes)
{
    // The axis from z 0 to 3 with offsets 0.5 and 0.25 runs from z 0.5 over 2.25.
    vmk::CBody *extruded = decode(profileExtrusion()).body;
    EXPECT_NEAR(extruded->Box().min.z, 0.5, 1e-12);
    EXPECT_NEAR(extruded->Box().max.z, 2.75, 1e-12);
    extruded->Free();

    // A sweep's vectors are stored z first: the origin (1, 2, 3) is x 3, y 2, z 1.
    Blob moved;
    // The two axis vectors are those of sweepHead. The profile has a corner at (0, 0) and grows
    // towards positive x and y, so the lower corner of the box shows the origin directly.
    moved.put(int32_t(3)).point(1, 2, 3).point(0, 0, 1).point(0, 1, 0).put(int32_t(4));
    for (const auto &p : {std::array<double, 2>{0, 0}, {1, 0}, {1, 2}, {0, 2}})
        moved.put(p[0]).put(p[1]);
    moved.put(int32_t(0)).point(0, 0, 0).point(5, 0, 0);
    vmk::CBody *swept = decode(moved).body;
    ASSERT_NE(swept, nullptr);
    EXPECT_NEAR(swept->Box().min.x, 3.0, 1e-12);
    EXPECT_NEAR(swept->Box().min.y, 2.0, 1e-12);
    swept->Free();

    // About 2 x (a quarter turn at the profile's centre radius 5.5), less for the chords.
    vmk::CBody *arc = decode(arcSweep()).body;
    ASSERT_NE(arc, nullptr);
    // The profile spans x 0 to 1 and so lies 5 to 6 from the turning axis. Its area 2 times the
    // path of its centre gives about 17.28; the tolerance of 0.1 leaves room for the arc being cut
    // into straight pieces.
    EXPECT_NEAR(std::abs(arc->Volume()), 2 * 5.5 * M_PI / 2, 0.1);
    arc->Free();
}

TEST(BlobDecoderTest, LoopWithoutIndexListUsesVerticesInOrder)
{
    const Blob blob = polyhedron({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}, {4}, {1});
    auto *body = dynamic_cast<vmk::CPolyhedronBody *>(decode(blob).body);
    ASSERT_NE(body, nullptr);
    const vmk::CPolyhedralLoop *loop = body->GetFace(0)->GetLoop(0);
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < loop->EdgeCount(); ++i)
        edges.emplace_back(loop->GetEdge(i)->From(), loop->GetEdge(i)->To());
    // Edge i ends at vertex i of the loop, so the closing edge 3 to 0 comes first rather than
    // last.
    EXPECT_EQ(edges, (std::vector<std::pair<int, int>>{{3, 0}, {0, 1}, {1, 2}, {2, 3}}));
    body->Free();
}

TEST(BlobDecoderTest, FramesFollowTheStoredAxes)
{
    const vmk::CCoordSystem face =
        ikat::frameFromNormal({0, 0, 0}, vmk::CVec3(1, 0, 0).Cross(vmk::CVec3(0, 1, 0)));
    EXPECT_EQ(face.ZAxis(), vmk::CVec3(0, 0, 1));
    EXPECT_EQ(face.YAxis(), vmk::CVec3(0, 1, 0));
    EXPECT_EQ(face.XAxis(), vmk::CVec3(1, 0, 0));
    // The normal need not have unit length. Turning it to -z turns Y over as well.
    EXPECT_EQ(ikat::frameFromNormal({0, 0, 0}, {0, 0, -2}).YAxis(), vmk::CVec3(0, -1, 0));

    // A length of 1e-17 counts as zero: the function answers 0 and clears the vector in place, so
    // no caller goes on with a direction made of rounding noise.
    vmk::CVec3 tiny(1e-17, 0, 0);
    EXPECT_EQ(ikat::normalizeVector(tiny), 0.0);
    EXPECT_EQ(tiny, vmk::CVec3(0, 0, 0));

    vmk::CCoordSystem sweep;
    // Neither direction is of unit length and (5, 1, 0) is not perpendicular to X; it only fixes
    // the plane. X cross it gives Z = (0, 0, 1), and Z cross X then gives Y = (0, 1, 0).
    EXPECT_TRUE(ikat::frameFromAxes(sweep, {1, 2, 3}, {2, 0, 0}, {5, 1, 0}));
    EXPECT_EQ(sweep.Origin(), vmk::CVec3(1, 2, 3));
    EXPECT_EQ(sweep.XAxis(), vmk::CVec3(1, 0, 0));
    EXPECT_EQ(sweep.YAxis(), vmk::CVec3(0, 1, 0));
    EXPECT_EQ(sweep.ZAxis(), vmk::CVec3(0, 0, 1));
}

TEST(BlobDecoderTest, AxesFrameWithoutXOrZAnswersFalse)
{
    // The frame needs a usable X and a usable cross product for Z. The first two cases lack X; in
    // the last two the cross product vanishes, because the vectors are parallel or one is zero.
    const struct
    {
        const char *what;
        vmk::CVec3 xDirection, inPlane;
    } cases[] = {
        {"no X", {0, 0, 0}, {0, 1, 0}},
        {"X below the smallest length", {1e-17, 0, 0}, {0, 1, 0}},
        {"in-plane vector along X", {3, 0, 0}, {-2, 0, 0}},
        {"no in-plane vector", {0, 4, 0}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        vmk::CCoordSystem frame;
        EXPECT_FALSE(ikat::frameFromAxes(frame, {0, 0, 0}, c.xDirection, c.inPlane))
            << c.what;
        // After a refusal Z is the zero vector, so the frame must not be used when the answer is
        // false.
        EXPECT_EQ(frame.ZAxis(), vmk::CVec3(0, 0, 0));
    }
}

TEST(BlobDecoderTest, MalformedBlobsAreRefused)
{
    Blob hugeCount;
    // Eight bytes that claim 2^28 vertices, which at 24 bytes each would be 6 GiB. The count has
    // to be held against the remaining data before anything is reserved for it.
    hugeCount.put(int32_t(0)).put(int32_t(1 << 28));
    struct Case
    {
        const char *what;
        Blob blob;
        const char *message;
    };
    // Each blob breaks one rule and keeps the rest: index 9 with four vertices, a loop of 5 with
    // three references, a face of two loops with one loop size. The garbage stream has a correct
    // length of 3, so the refusal comes from its content and not from running out of data.
    const Case cases[] = {
        {"vertex count beyond the data", hugeCount, "vertex count beyond the data"},
        {"index past the vertices", polyhedron(kTetra, {0, 1, 9}, {3}, {1}), "vertex index"},
        {"negative index", polyhedron(kTetra, {0, 1, -1}, {3}, {1}), "vertex index"},
        {"loop beyond the references", polyhedron(kTetra, {0, 1, 2}, {5}, {1}), "loop beyond"},
        {"face loops beyond the sizes", polyhedron(kTetra, {0, 1, 2}, {3}, {2}), "face loops"},
        {"unknown kind", Blob().put(int32_t(4)).put(int32_t(0)), "未知几何类型"},
        {"unknown sweep path", sweepHead(7).point(0, 0, 0).point(5, 0, 0), "未知扫掠类型"},
        {"native stream of garbage",
         Blob().put(int32_t(5)).put(int32_t(3)).put(int16_t(1)).put(int8_t(2)), "not a body"},
    };
    for (const Case &c : cases) {
        // Only BlobError counts as a refusal; another exception type leaves the loop and fails the
        // test. A body that is returned after all is freed before the failure is recorded.
        try {
            const ikat::DecodedBody decoded = decode(c.blob);
            if (decoded.body)
                decoded.body->Free();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ikat::BlobError &error) {
            // The expected text is just a part of the message, so details such as numbers may be
            // added around it.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// The unit cube given face by face, each face with its own corners: decoding welds them.
Blob cubeOfSeparateFaces()
{
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Vec> corners;
    for (const auto &face : faces)
        for (int i : face)
            corners.push_back({double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)});
    // With an empty index list each loop takes the next vertices in order: loop k uses vertices 4k
    // to 4k + 3 of the 24. The corners must therefore be pushed in face order.
    return polyhedron(corners, {}, {4, 4, 4, 4, 4, 4}, {1, 1, 1, 1, 1, 1});
}

TEST(BlobDecoderTest, PolyhedronListsAreThoseOfItsDecodedBody)
{
    // Recognition reads the lists, readers of stored bodies the body: both must see one shape.
    const struct
    {
        const char *what;
        Blob blob;
    } cases[] = {
        {"tetrahedron", tetrahedron()},
        {"cube of separate faces", cubeOfSeparateFaces()},
        {"square without index list",
         polyhedron({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}, {4}, {1})},
        {"face of two loops",
         polyhedron({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {1, 2, 0}, {2, 1, 0}},
                    {0, 1, 2, 3, 4, 5, 6}, {4, 3}, {2})},
    };
    for (const auto &c : cases) {
        ikat::MemoryDataReader reader(c.blob.bytes.data(), int64_t(c.blob.bytes.size()));
        const ikat::DecodedShape shape = ikat::decodeBlobShape(reader);
        ASSERT_TRUE(shape.isPolyhedron) << c.what;
        // A polyhedron comes back as lists alone, so there is no body to free on this path.
        EXPECT_EQ(shape.body, nullptr) << c.what;
        const ikat::DecodedBody decoded = decode(c.blob);
        auto *body = dynamic_cast<vmk::CPolyhedronBody *>(decoded.body);
        ASSERT_NE(body, nullptr) << c.what;
        const vmk::PackedPolyhedron expected = vmk::PackedPolyhedron::Of(*body);
        // The lists are compared exactly, without a tolerance: vertex order, welding and face data
        // must agree between the two ways of decoding.
        EXPECT_EQ(shape.polyhedron.vertices, expected.vertices) << c.what;
        EXPECT_EQ(shape.polyhedron.faceData, expected.faceData) << c.what;
        EXPECT_EQ(shape.polyhedron.faceCount, expected.faceCount) << c.what;
        EXPECT_EQ(shape.consumed, decoded.consumed) << c.what;
        body->Free();
    }
    vmk::CBody *cube = decode(cubeOfSeparateFaces()).body;
    EXPECT_EQ(cube->Volume(), 1.0);
    cube->Free();

    const Blob extrusion = faceExtrusion();
    ikat::MemoryDataReader reader(extrusion.bytes.data(), int64_t(extrusion.bytes.size()));
    const ikat::DecodedShape shape = ikat::decodeBlobShape(reader);
    EXPECT_FALSE(shape.isPolyhedron);
    // Kinds other than the polyhedron carry a finished body instead of lists, and the caller has
    // to free it.
    ASSERT_NE(shape.body, nullptr);
    shape.body->Free();
}

// Points are row vectors multiplied from the left: elements 0 to 2, 4 to 6 and 8 to 10 are the
// images of the axes and 12 to 14 the move. kTurned takes (2, 0, 0) to (0 + 10, 2 + 20, 0 + 30) =
// (10, 22, 30).
Vec place(const Vec &p, const ikat::Matrix4 &m)
{
    Vec out{};
    for (int j = 0; j < 3; ++j)
        out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
    return out;
}

std::vector<Vec> placed(const ikat::Matrix4 &m)
{
    std::vector<Vec> points;
    for (const Vec &p : kTetra)
        points.push_back(place(p, m));
    return points;
}

// A size mismatch ends only this helper, not the test that called it, because ASSERT returns from
// the function it stands in.
void expectSamePoints(const std::vector<Vec> &actual, const std::vector<Vec> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], 1e-9) << "point " << i;
}

class IntakeTest : public ModelTest
{
protected:
    ikat::EDO *edo() { return ikat::entityAs<ikat::EDO>(iwCreateEDO(m_handle)); }
};

// A quarter turn about z and a move.
const ikat::Matrix4 kTurned = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
const ikat::Matrix4 kMoved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};

TEST_F(IntakeTest, EqualBodiesAreStoredOnceAndPlacedByTheirInstances)
{
    const Blob blob = tetrahedron();
    ikat::EDO *first = edo();
    ikat::EDO *second = edo();
    ASSERT_TRUE(iwEDOSetGeometry(first->handle(), blob.bytes.data(), int32_t(blob.bytes.size()),
                                 kMoved.data()));
    // Taken after the first body, so that any byte written for the second shows up as a
    // difference.
    const int64_t stored = m_model->geometryDataSize;
    ASSERT_TRUE(iwEDOSetGeometry(second->handle(), blob.bytes.data(), int32_t(blob.bytes.size()),
                                 kTurned.data()));
    EXPECT_EQ(m_model->geometryDataSize, stored);
    EXPECT_EQ(m_model->storedBodies.size(), 1u);
    ASSERT_EQ(second->instances.size(), 1u);
    EXPECT_EQ(second->instances[0].offset, first->instances[0].offset);
    // The four points do not lie in one plane and so fix an affine placement completely. Comparing
    // where they land checks the whole placement while allowing for rounding in the matrices.
    expectSamePoints(placed(first->instances[0].matrix), placed(kMoved));
    expectSamePoints(placed(second->instances[0].matrix), placed(kTurned));
}

TEST_F(IntakeTest, SecondEqualBodyOfOneBlobPointsAtTheFirst)
{
    Blob blob = tetrahedron();
    blob.append(tetrahedron());
    ikat::EDO *target = edo();
    ASSERT_TRUE(iwEDOSetGeometry(target->handle(), blob.bytes.data(), int32_t(blob.bytes.size()),
                                 kMoved.data()));
    ASSERT_EQ(target->instances.size(), 2u);
    EXPECT_EQ(target->instances[1].offset, target->instances[0].offset);
    // Two equal bodies went in and the bytes of one were kept: 156 of 312.
    EXPECT_EQ(m_model->geometryDataSize, int64_t(blob.bytes.size() / 2));
}

TEST_F(IntakeTest, MirroredPlacementSharesOnlyAMirrorSymmetricBody)
{
    // A mirrored cube is the cube again; the tetrahedron has no mirror symmetry.
    const ikat::Matrix4 mirrored = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1};
    struct Case
    {
        const char *what;
        Blob blob;
        std::size_t storedBodies;
    };
    const Case cases[] = {{"cube", cubeOfSeparateFaces(), 1}, {"tetrahedron", tetrahedron(), 2}};
    for (const Case &c : cases) {
        // Forgets the bodies of the previous case, so the count below starts at zero and the new
        // shape cannot match an old one.
        m_model->storedBodies.clear();
        ikat::EDO *first = edo();
        ikat::EDO *second = edo();
        const auto size = int32_t(c.blob.bytes.size());
        ASSERT_TRUE(iwEDOSetGeometry(first->handle(), c.blob.bytes.data(), size, kMoved.data()));
        // Both calls pass the same bytes; only the mirroring matrix differs. A count of 1 means a
        // match was found for the mirrored shape, 2 that it was stored as a body of its own.
        ASSERT_TRUE(iwEDOSetGeometry(second->handle(), c.blob.bytes.data(), size, mirrored.data()));
        EXPECT_EQ(m_model->storedBodies.size(), c.storedBodies) << c.what;
    }
}

TEST_F(IntakeTest, UnanalysedKindIsStoredWholeWithTheCallersMatrix)
{
    // Kind 4 is one that decodeBlobBody refuses as unknown, yet the intake accepts it. The eight
    // bytes are the kind and one more int32.
    const Blob blob = Blob().put(int32_t(4)).put(int32_t(7));
    ikat::EDO *target = edo();
    ASSERT_TRUE(iwEDOSetGeometry(target->handle(), blob.bytes.data(), 8, kTurned.data()));
    ASSERT_EQ(target->instances.size(), 1u);
    // Exact equality holds because nothing is recognised in this body: the caller's matrix goes
    // into the instance untouched, and the stored body keeps the identity.
    EXPECT_EQ(target->instances[0].matrix, kTurned);
    ASSERT_EQ(m_model->storedBodies.size(), 1u);
    const auto &body = *m_model->storedBodies.begin();
    EXPECT_GT(body.first, 1000u); // a new object id, not the body counter
    EXPECT_TRUE(ikat::isIdentityMatrix(body.second.matrix));
}

TEST_F(IntakeTest, MalformedBlobFailsWithoutStoringOrCrashing)
{
    const Blob blob = polyhedron(kTetra, {0, 1, 40}, {3}, {1});
    ikat::EDO *target = edo();
    // Clears what an earlier call may have left, so code 5 below can only come from this one.
    ikat::setLastError(0, u"");
    EXPECT_FALSE(iwEDOSetGeometry(target->handle(), blob.bytes.data(), int32_t(blob.bytes.size()),
                                  kMoved.data()));
    EXPECT_EQ(lastError().code, 5);
    EXPECT_TRUE(target->instances.empty());
    EXPECT_EQ(m_model->geometryDataSize, 0);
}

// What a model's geometry came to: each EDO's instances and the stored bytes.
struct GeometryRecord
{
    // One entry per EDO, in the order of the calls, holding the offset and matrix of each of its
    // instances.
    std::vector<std::vector<std::pair<uint64_t, ikat::Matrix4>>> instances;
    std::size_t bodies = 0;
    std::string data;

    // Matrices are compared without a tolerance, so both ways of intake must do the same
    // arithmetic in the same order.
    bool operator==(const GeometryRecord &other) const
    {
        return instances == other.instances && bodies == other.bodies && data == other.data;
    }
};

GeometryRecord recordOf(const ikat::Model &model, const std::vector<ikat::EDO *> &edos)
{
    GeometryRecord record;
    for (const ikat::EDO *edo : edos) {
        // Added even for an EDO without instances, such as one given the malformed blob, so that
        // entries keep matching their EDOs by index.
        record.instances.emplace_back();
        for (const ikat::BodyInstance &instance : edo->instances)
            record.instances.back().emplace_back(instance.offset, instance.matrix);
    }
    record.bodies = model.storedBodies.size();
    // The size is only final once the geometry is settled; a queue still at work could append
    // after it was read.
    record.data.resize(std::size_t(model.geometryDataSize));
    EXPECT_EQ(model.geometryData.readAt(record.data.data(), record.data.size(), 0),
              model.geometryDataSize);
    return record;
}

TEST(BodyIntakeQueueTest, QueuedBlobsComeOutAsIfSetAtTheirCalls)
{
    // Repeats (also within one blob), a malformed and an opaque blob, many more blobs than the
    // intake thread is woken for, and a new body set at its call after queued ones, which it
    // must wait for.
    Blob twice = tetrahedron();
    twice.append(tetrahedron());
    const std::vector<std::pair<Blob, ikat::Matrix4>> kinds = {
        {tetrahedron(), kMoved},
        {tetrahedron(), kTurned},
        {cube(), kMoved},
        {polyhedron(kTetra, {0, 1, 40}, {3}, {1}), kMoved},
        {Blob().put(int32_t(4)).put(int32_t(7)), kTurned},
        {twice, kTurned},
        {faceExtrusion(), kMoved},
    };
    // The seven kinds go round 42 times and six of them once more, so nearly all bodies are
    // repeats that must find the one stored first.
    constexpr int kCalls = 300;
    enum How { AtTheirCalls, QueuedThroughTheCalls, QueuedWithoutAThread };
    std::map<How, GeometryRecord> records;
    for (const How how : {AtTheirCalls, QueuedThroughTheCalls, QueuedWithoutAThread}) {
        _IW_STRUCT *handle = iwInitializeModel();
        ASSERT_NE(handle, nullptr);
        ikat::Model &model = *ikat::entityAs<ikat::Model>(handle);
        // Built in each mode but filled only in the last one; in the others its settle finds
        // nothing to do.
        ikat::BodyIntakeQueue unthreaded(false);
        std::vector<ikat::EDO *> edos;
        for (int i = 0; i < kCalls; ++i) {
            const auto &[blob, matrix] = kinds[std::size_t(i) % kinds.size()];
            edos.push_back(ikat::entityAs<ikat::EDO>(iwCreateEDO(handle)));
            const auto size = int32_t(blob.bytes.size());
            // Call 6, the first face extrusion, is set directly while six blobs are queued before
            // it. The answer of iwEDOSetGeometry is not checked, since it is false for the
            // malformed kind; queueing that same blob succeeds, as it is only decoded later.
            if (how == QueuedWithoutAThread)
                unthreaded.add(*edos.back(), blob.bytes.data(), size, matrix);
            else if (how == AtTheirCalls || i == int(kinds.size()) - 1)
                iwEDOSetGeometry(edos.back()->handle(), blob.bytes.data(), size, matrix.data());
            else
                ASSERT_TRUE(iwEDOQueueGeometry(edos.back()->handle(), blob.bytes.data(), size,
                                               matrix.data()));
        }
        // Both queues must be empty before the record is taken. This one also refers to EDOs of
        // the model and outlives iwDestroyModel below, so no work may remain in it.
        unthreaded.settle();
        model.settleGeometry();
        records[how] = recordOf(model, edos);
        iwDestroyModel(handle);
    }
    // Three empty records would be equal too; this makes sure there was something to compare.
    EXPECT_GT(records[AtTheirCalls].bodies, 2u);
    EXPECT_TRUE(records[QueuedThroughTheCalls] == records[AtTheirCalls]);
    EXPECT_TRUE(records[QueuedWithoutAThread] == records[AtTheirCalls]);
}

TEST(BodyIntakeQueueTest, ModelDestroyedWithBlobsQueuedLetsTheIntakeEndFirst)
{
    const Blob blob = cube();
    // How far the intake has come when the model goes depends on timing, hence the repeats. There
    // is no settle and no check afterwards: the test fails by crashing or hanging.
    for (int round = 0; round < 20; ++round) {
        _IW_STRUCT *handle = iwInitializeModel();
        ASSERT_NE(handle, nullptr);
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(iwEDOQueueGeometry(iwCreateEDO(handle), blob.bytes.data(),
                                           int32_t(blob.bytes.size()), kMoved.data()));
        iwDestroyModel(handle);
    }
}

TEST(BodyIntakeQueueTest, ABodyThatCannotBeStoredIsReportedAtEverySettle)
{
    const Blob blob = cube();
    for (const bool threaded : {true, false}) {
        _IW_STRUCT *handle = iwInitializeModel();
        ASSERT_NE(handle, nullptr);
        ikat::Model &model = *ikat::entityAs<ikat::Model>(handle);
        ikat::BodyIntakeQueue queue(threaded);
        ikat::EDO &edo = *ikat::entityAs<ikat::EDO>(iwCreateEDO(handle));
        queue.add(edo, blob.bytes.data(), int32_t(blob.bytes.size()), kMoved);
        EXPECT_TRUE(queue.settle()) << threaded;
        // The model's geometry file is gone: the next new body cannot be stored.
        model.geometryData.close();
        // The shape must be new, as a second cube would match the stored one and need no write.
        // The temporary blobs die at the end of this statement, so add must be finished with the
        // caller's bytes when it returns.
        queue.add(edo, faceExtrusion().bytes.data(), int32_t(faceExtrusion().bytes.size()), kMoved);
        EXPECT_FALSE(queue.settle()) << threaded;
        // Nothing was added since the last settle, yet the answer stays false: a failure is kept,
        // not reported once and forgotten.
        EXPECT_FALSE(queue.settle()) << threaded;
        iwDestroyModel(handle);
    }
}

TEST(PlacementTest, NearIdentityFactorChangesNoBit)
{
    ikat::Matrix4 left = kTurned;
    ikat::Matrix4 nearIdentity = {1 + 1e-13, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1e-13, 0, 0, 1};
    ikat::multiplyPlacement(left, nearIdentity);
    // Really multiplying would turn left[12] from 10 into about 10 + 1.1e-12, so equal bytes prove
    // that the factor was dropped.
    EXPECT_EQ(std::memcmp(left.data(), kTurned.data(), sizeof left), 0);
    ikat::Matrix4 identity = nearIdentity;
    // The same rule with the near identity on the left: the result is the right factor itself,
    // without the 1e-13 of the dropped one.
    ikat::multiplyPlacement(identity, kMoved);
    EXPECT_EQ(identity, kMoved);
    ikat::multiplyPlacement(left, kMoved);
    // 10 + 4 = 14 holds only for left times right; with the factors swapped, element 12 would be
    // -5 + 10 = 5.
    EXPECT_EQ(left[12], 14.0);
    EXPECT_EQ(left[1], 1.0);
}

// A NaN element makes no identity: the product carries it instead of dropping the factor.
TEST(PlacementTest, AFactorWithANaNIsMultipliedIn)
{
    ikat::Matrix4 withNaN = {1, 0, 0, std::nan(""), 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Every comparison with NaN is false, so a test for "differs by more than the tolerance" would
    // let this matrix pass as an identity.
    EXPECT_FALSE(ikat::isIdentityMatrix(withNaN));
    ikat::Matrix4 left = kTurned;
    ikat::multiplyPlacement(left, withNaN);
    EXPECT_TRUE(std::any_of(left.begin(), left.end(), [](double v) { return std::isnan(v); }));
    ikat::Matrix4 right = kTurned;
    // The other order is checked as well, since either factor can be the one that is dropped.
    ikat::multiplyPlacement(withNaN, right);
    EXPECT_TRUE(std::any_of(withNaN.begin(), withNaN.end(), [](double v) { return std::isnan(v); }));
}

} // namespace
