// Geometry blobs and kernel bodies made from Geometry bodies, read back with the tests' blob
// reader.
#include "blob/GeometryBlob.h"
#include "GeometrySupport.h"
#include "blob/KernelBodies.h"

#include <cmath>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// A regular polygon of n corners, radius 100, extruded 10 up; as a polyhedron when asked.
vmk::CBody *ngonPrism(int n, bool polyhedron)
{
    // Corner i lies at angle 2πi/n, so the corners run counterclockwise from (100, 0) and the last
    // one does not repeat the first.
    std::vector<vmk::CVec2> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(100 * std::cos(2 * M_PI * i / n), 100 * std::sin(2 * M_PI * i / n));
    auto *polygon = new vmk::CPolygon(points);
    vmk::CExtrudedBody *body =
        vmk::GBodyBuilder(true).ExtrudeBody(vmk::CCoordSystem(), polygon, {0, 0, 1}, 10);
    // The builder's caller still holds its own reference to the polygon after the extrusion and
    // has to give it up. The body returned from here is likewise the caller's to free or to hand
    // to a BodyList.
    polygon->Free();
    if (!polyhedron)
        return body;
    vmk::CPolyhedronBody *copy = body->CreatePolyhedronBody();
    body->Free();
    return copy;
}

} // namespace

// The 284 bytes are kind 4, point count 4, 8 points of 24 bytes (192), index count 4, 24 indices
// of 2 bytes (48), loop count 4, 6 loop sizes (12), face count 4 and 6 loop counts (12). Kind 0 at
// offset 0 marks the compact record and the 8 after it is the point count, which shows that shared
// corners were merged.
TEST(GeometryBlobTest, CubeIsOneCompactRecord)
{
    BodyList bodies;
    bodies.append(boxPolyhedron({0, 0, 0}, {1, 1, 1}));
    std::vector<uint8_t> buffer;
    int length = 0;
    ASSERT_TRUE(serializeObjectBodies(bodies, buffer, length));
    EXPECT_EQ(length, 284);
    EXPECT_EQ(int32At(buffer, 0), 0);
    EXPECT_EQ(int32At(buffer, 4), 8);
    EXPECT_NEAR(blobVolume(buffer.data(), length), 1.0, 1e-12);
}

// A body without a compact form is written as tag 5, its stream size and then its stream. That
// adds 8 bytes of prefix, so the second record starts at 284 and its size field stands at 288.
TEST(GeometryBlobTest, OtherBodiesAreStreamsInListOrder)
{
    BodyList bodies;
    bodies.append(boxPolyhedron({0, 0, 0}, {1, 1, 1}));
    bodies.append(boxExtrusion(0, 0, 2, 3, 10, 4));
    const int streamSize = static_cast<int>(bodies[1]->StreamSize());
    // The buffer starts larger than the blob and filled with 0xAB: the result has to be judged by
    // length, because the vector keeps its 1000 bytes and the tail is not part of the blob.
    std::vector<uint8_t> buffer(1000, 0xAB);
    int length = 0;
    ASSERT_TRUE(serializeObjectBodies(bodies, buffer, length));
    EXPECT_EQ(length, 284 + 8 + streamSize);
    EXPECT_EQ(buffer.size(), 1000u);
    EXPECT_EQ(int32At(buffer, 284), 5);
    EXPECT_EQ(int32At(buffer, 288), streamSize);
    BodyList decoded;
    decodeBlob(buffer.data(), length, decoded);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[1]->Type(), vmk::kExtrudedBodyType);
    // The footprint of 2 by 3 times the height 4 gives 24, so the decoded extrusion kept its
    // dimensions.
    EXPECT_NEAR(decoded[1]->Volume(), 24.0, 1e-9);
}

// Callers can reuse one buffer for many objects: it is not shrunk to the blob, and length alone
// tells how many bytes count.
TEST(GeometryBlobTest, SmallBlobInLargerBufferKeepsTheBuffer)
{
    BodyList bodies;
    bodies.append(boxPolyhedron({0, 0, 0}, {1, 1, 1}));
    std::vector<uint8_t> buffer(1000);
    int length = 0;
    ASSERT_TRUE(serializeObjectBodies(bodies, buffer, length));
    EXPECT_EQ(length, 284);
    EXPECT_EQ(buffer.size(), 1000u);
}

TEST(GeometryBlobTest, NothingToWrite)
{
    BodyList bodies;
    std::vector<uint8_t> buffer;
    // Starts at a nonzero value to prove that the failing call resets it to 0 and does not leave
    // an old length behind.
    int length = 7;
    EXPECT_FALSE(serializeObjectBodies(bodies, buffer, length));
    EXPECT_EQ(length, 0);
    const BoxArray box = bodiesBoundingBox(bodies);
    // The box holds the minimum in elements 0 to 2 and the maximum in 3 to 5. With no bodies it is
    // inverted, minimum x above maximum x, which tells it apart from a box around a single point.
    EXPECT_GT(box[0], box[3]);
}

// The extremes come from different bodies: x runs from 0 of the first to 3 of the second, y from
// -1 of the second to 1 of the first, and z up to 5 of the second.
TEST(GeometryBlobTest, BoxCoversEveryBody)
{
    BodyList bodies;
    bodies.append(boxPolyhedron({0, 0, 0}, {1, 1, 1}));
    bodies.append(boxPolyhedron({2, -1, 0}, {3, 0, 5}));
    EXPECT_EQ(bodiesBoundingBox(bodies), (BoxArray{0, -1, 0, 3, 1, 5}));
}

// The second body has no faces and the third has an infinite corner; both are dropped from the
// list in place, leaving the unit cube with its volume of 1.
TEST(GeometryBlobTest, PlaceableBodiesAreNonEmptyAndFinite)
{
    BodyList bodies;
    bodies.append(boxPolyhedron({0, 0, 0}, {1, 1, 1}));
    bodies.append(new vmk::CPolyhedronBody);
    bodies.append(boxPolyhedron({0, 0, 0}, {INFINITY, 1, 1}));
    keepPlaceableBodies(bodies);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NEAR(bodies[0]->Volume(), 1.0, 1e-12);
}

// Beyond 32767 points a 16-bit index cannot reach every point: one point per corner instead.
TEST(GeometryBlobTest, ManyCornersStayUnindexed)
{
    BodyList bodies;
    bodies.append(ngonPrism(7000, true));
    const auto kernel =
        toBoundaryRepresentation(static_cast<const vmk::CPolyhedronBody &>(*bodies[0]));
    ASSERT_TRUE(kernel);
    EXPECT_FALSE(kernel->hasCornerIndices());
    // Each of the 7000 sides has 4 corners and each of the two caps has 7000: 28000 + 14000 =
    // 42000. The prism has just 14000 distinct points, so it is the corner count before merging
    // that rules the index out.
    EXPECT_EQ(kernel->vertices().size(), 7000u * 6);
    std::vector<uint8_t> buffer;
    int length = 0;
    ASSERT_TRUE(serializeObjectBodies(bodies, buffer, length));
    EXPECT_EQ(int32At(buffer, 0), 0);
    EXPECT_NEAR(blobVolume(buffer.data(), length), bodies[0]->Volume(), 1e-6);
}

// A loop longer than 16 bits can count is written as the body's own stream, not wrapped.
TEST(GeometryBlobTest, LoopsBeyond16BitsFallBackToTheStream)
{
    // Loop sizes are kept as int16_t, whose largest value is 32767, so 33000 is just too long for
    // one loop.
    constexpr int kCorners = 33000;
    auto *disc = new vmk::CPolyhedronBody;
    std::vector<int> loop;
    for (int i = 0; i < kCorners; ++i)
        loop.push_back(disc->AddVertex(
            {100 * std::cos(2 * M_PI * i / kCorners), 100 * std::sin(2 * M_PI * i / kCorners), 0}));
    disc->AddFace(loop);
    disc->CalFacesPlaneCoef();
    BodyList bodies;
    bodies.append(disc);
    // A null result is how the conversion reports that the body does not fit; the serializer then
    // has to choose the stream, seen as tag 5 below.
    EXPECT_FALSE(toBoundaryRepresentation(*disc));
    std::vector<uint8_t> buffer;
    int length = 0;
    ASSERT_TRUE(serializeObjectBodies(bodies, buffer, length));
    EXPECT_EQ(int32At(buffer, 0), 5);
    BodyList decoded;
    decodeBlob(buffer.data(), length, decoded);
    ASSERT_EQ(decoded.size(), 1u);
    const auto &read = static_cast<const vmk::CPolyhedronBody &>(*decoded[0]);
    ASSERT_EQ(read.FaceCount(), 1);
    // The full count comes back, so the stream is not bound by the 16-bit limit of the compact
    // record.
    EXPECT_EQ(read.GetFace(0)->GetLoop(0)->EdgeCount(), kCorners);
}

TEST(KernelBodiesTest, CubePolyhedronGivesIndexedRepresentation)
{
    vmk::CPolyhedronBody *cube = boxPolyhedron({0, 0, 0}, {1, 1, 1});
    const auto kernel = toBoundaryRepresentation(*cube);
    // Freed before the checks: the kernel body has its own copy of the geometry.
    cube->Free();
    ASSERT_TRUE(kernel);
    EXPECT_EQ(kernel->vertices().size(), 8u);
    EXPECT_EQ(kernel->cornerIndices().size(), 24u);
    EXPECT_EQ(kernel->loopSizes(), std::vector<int16_t>(6, 4));
    EXPECT_EQ(kernel->faceLoopCounts(), std::vector<int16_t>(6, 1));
}

TEST(KernelBodiesTest, ExtrusionKeepsItsOuterLoopInItsFrame)
{
    auto *polygon = new vmk::CPolygon({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    // The hole runs clockwise while the outer loop runs counterclockwise.
    auto *hole = new vmk::CPolygon({{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    polygon->AddLoop(hole->GetLoop(0), true);
    hole->Free();
    const vmk::CCoordSystem frame({1000, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    vmk::CExtrudedBody *body = vmk::GBodyBuilder(true).ExtrudeBody(frame, polygon, {0, 0, 1}, 300);
    polygon->Free();
    const std::unique_ptr<Extrusion> extrusion = toKernelExtrusion(*body);
    ASSERT_TRUE(extrusion);
    // The frame's origin at x = 1000 is already applied to the profile, and the unit direction is
    // scaled by the height to (0, 0, 300). The profile has the outer loop's four points and none
    // of the hole's.
    EXPECT_EQ(extrusion->profile(),
              (std::vector<Vector3>{{1000, 0, 0}, {1010, 0, 0}, {1010, 5, 0}, {1000, 5, 0}}));
    EXPECT_EQ(extrusion->direction(), (Vector3{0, 0, 300}));
    // The kernel body keeps the hole: an extrusion record could not.
    const std::unique_ptr<Geometry> kernel = toKernelBody(*body);
    body->Free();
    ASSERT_TRUE(kernel);
    ASSERT_EQ(kernel->kind(), kBoundaryRepresentationKind);
    const auto &brep = static_cast<const BoundaryRepresentation &>(*kernel);
    // The outer loop and the hole have 4 corners each, at two levels: 16 points. Four outer sides,
    // four hole sides and two caps make 10 faces.
    EXPECT_EQ(brep.vertices().size(), 16u);
    EXPECT_EQ(brep.faceLoopCounts().size(), 10u);
}

// Counterpart of the case with a hole: a profile of one loop fits the extrusion record, so
// toKernelBody keeps that form and does not turn it into faces.
TEST(KernelBodiesTest, PlainExtrusionStaysAnExtrusion)
{
    vmk::CExtrudedBody *body = boxExtrusion(0, 0, 2, 3, 10, 4);
    const std::unique_ptr<Geometry> kernel = toKernelBody(*body);
    body->Free();
    ASSERT_TRUE(kernel);
    ASSERT_EQ(kernel->kind(), kExtrusionKind);
    EXPECT_EQ(static_cast<const Extrusion &>(*kernel).direction(), (Vector3{0, 0, 4}));
}
