/*
 * Builds small solids by extrusion, by sweep and face by face, and compares their volume, box,
 * closedness and face orientation with values worked out by hand. Many cases convert a body to its
 * polyhedral, packed or boundary form and measure the result, so that a conversion has to keep the
 * shape as well as succeed. Raw pointers returned by builders and conversions go into held, which
 * keeps them referenced for the test; refused input is expected to give null.
 */
#include "BodyFixtures.h"
#include "VectorExpectations.h"

#include <bodies/CBrepBody.h>
#include <bodies/CCuboidBody.h>
#include <bodies/CExtrudedBody.h>
#include <bodies/GBodyBuilder.h>
#include <booleans/BodyProbes.h>
#include <curves/CArc2d.h>
#include <curves/CArc3d.h>
#include <curves/CLine3d.h>
#include <objects/GeometryType.h>
#include <recognition/PackedPolyhedron.h>

#include <cmath>
#include <gtest/gtest.h>

using namespace vmk;
using fixtures::expectNear;

namespace {

template<class T>
CRefPtr<T> held(T *object)
{
    return CRefPtr<T>(object);
}

} // namespace

TEST(ExtrudeBody, UnitSquareInRotatedFrame)
{
    const CCoordSystem frame = CCoordSystem::FromNormal({1, 2, 3}, {1, 1, 1}, {1, -1, 0});
    auto square = fixtures::rectangle(0, 0, 1, 1);
    auto body = held(GBodyBuilder(true).ExtrudeBody(frame, square.get(), frame.ZAxis(), 3));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Type(), kExtrudedBodyType);
    EXPECT_NEAR(body->Volume(), 3, 1e-12);
    EXPECT_NEAR(body->Depth(), 3, 0);
    EXPECT_EQ(body->GetPolygon()->LoopCount(), 1);
    // In the frame the body fills x and y from 0 to 1 and z from 0 to 3, so these eight corners
    // carried to the world span its box.
    CBox3 expected;
    for (int i = 0; i < 8; ++i)
        expected.Extend(frame.PointToWorld(fixtures::cubeCorner(i, {1, 1, 3})));
    expectNear(body->Box().min, expected.min, 1e-9);
    expectNear(body->Box().max, expected.max, 1e-9);

    auto polyhedron = held(body->CreatePolyhedronBody());
    ASSERT_TRUE(polyhedron);
    EXPECT_EQ(polyhedron->FaceCount(), 6);
    EXPECT_EQ(polyhedron->VertexCount(), 8);
    EXPECT_NEAR(polyhedron->Volume(), 3, 1e-12);
    EXPECT_TRUE(polyhedron->IsClosed());
    expectNear(polyhedron->Box().min, expected.min, 1e-9);
    // Every face plane faces away from the centre.
    const CVec3 centre = polyhedron->Box().Center();
    for (int f = 0; f < polyhedron->FaceCount(); ++f) {
        const CVec4 &p = polyhedron->GetFace(f)->PlaneCoef();
        // A negative value puts the centre behind the plane. For a face at z = 1 with normal (0,
        // 0, 1), w is -1 and a centre at height 0.5 gives -0.5.
        EXPECT_LT(p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w, 0) << f;
    }
}

TEST(ExtrudeBody, VolumesOfProfilesAndDirections)
{
    auto holed = fixtures::rectangle(0, 0, 4, 4);
    holed->AddLoop()->AddCurve(new CArc2d({2, 2}, 1, 0, 2 * M_PI));
    struct Case
    {
        const char *name;
        CRefPtr<CPolygon> polygon;
        CVec3 direction;
        double depth;
        double volume;
        // Looser where the polyhedron can only approximate a round edge.
        double polyhedronTolerance;
    };
    // The L has area 4, so a depth of 2 gives 8, whatever the sign of the depth or the length of
    // the direction: (0, 0, -5) still goes 2 deep. The oblique case goes sqrt(2) along (1, 0, 1),
    // which rises only 1 above the unit square and so holds 1.
    const Case cases[] = {
        {"L shape", fixtures::lShape(), {0, 0, 1}, 2, 8, 1e-12},
        {"negative depth", fixtures::lShape(), {0, 0, 1}, -2, 8, 1e-12},
        {"downward direction", fixtures::lShape(), {0, 0, -5}, 2, 8, 1e-12},
        {"oblique direction", fixtures::rectangle(0, 0, 1, 1), {1, 0, 1}, std::sqrt(2.0), 1, 1e-12},
        {"square with round hole", holed, {0, 0, 1}, 1, 16 - M_PI, 0.01},
    };
    for (const Case &c : cases) {
        auto body =
            held(GBodyBuilder().ExtrudeBody(CCoordSystem(), c.polygon.get(), c.direction, c.depth));
        ASSERT_TRUE(body) << c.name;
        EXPECT_NEAR(body->Volume(), c.volume, 1e-12) << c.name;
        auto polyhedron = held(body->CreatePolyhedronBody());
        EXPECT_NEAR(polyhedron->Volume(), c.volume, c.polyhedronTolerance) << c.name;
        EXPECT_TRUE(polyhedron->IsClosed()) << c.name;
    }
}

TEST(ExtrudeBody, PackedCopyListsThePolyhedralCopy)
{
    // Recognition reads the lists in place of the polyhedral copy: the same vertices, the same
    // loops from the same corners, outward also when the frame is left-handed.
    auto holed = fixtures::rectangle(0, 0, 4, 4);
    holed->AddLoop()->AddCurve(new CArc2d({2, 2}, 1, 0, 2 * M_PI));
    // The cross product of x and y is (0, 0, 1) while the z axis given is (0, 0, -1), which makes
    // the frame left-handed.
    const CCoordSystem leftHanded({1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    struct Case
    {
        const char *name;
        CRefPtr<CExtrudedBody> body;
    };
    const Case cases[] = {
        {"L shape",
         held(GBodyBuilder().ExtrudeBody(CCoordSystem(), fixtures::lShape().get(), {0, 0, 1}, 2))},
        {"oblique square",
         held(GBodyBuilder().ExtrudeBody(CCoordSystem(), fixtures::rectangle(0, 0, 1, 1).get(),
                                         {1, 0, 1}, 1))},
        {"square with round hole",
         held(GBodyBuilder().ExtrudeBody(CCoordSystem(), holed.get(), {0, 0, 1}, 1))},
        {"left-handed frame", held(new CExtrudedBody(leftHanded, holed->Clone(), 2))},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.body) << c.name;
        const PackedPolyhedron packed = c.body->CreatePackedPolyhedron();
        auto polyhedron = held(c.body->CreatePolyhedronBody());
        const PackedPolyhedron expected = PackedPolyhedron::Of(*polyhedron);
        // The lists are compared element by element, so the order of vertices, loops and faces has
        // to match, not just the shape.
        EXPECT_EQ(packed.vertices, expected.vertices) << c.name;
        EXPECT_EQ(packed.faceData, expected.faceData) << c.name;
        EXPECT_EQ(packed.faceCount, expected.faceCount) << c.name;
        EXPECT_GT(packed.Volume(), 0.0) << c.name;
    }
    // Constructed directly because ExtrudeBody refuses a zero depth. One form reports the missing
    // solid as null, the other as empty lists.
    auto flat = held(new CExtrudedBody(CCoordSystem(), holed->Clone(), 0));
    EXPECT_EQ(flat->CreatePolyhedronBody(), nullptr);
    EXPECT_TRUE(flat->CreatePackedPolyhedron().vertices.empty());
}

TEST(ExtrudeBody, RefusesDegenerateInput)
{
    auto square = fixtures::rectangle(0, 0, 1, 1);
    auto empty = held(new CPolygon);
    const GBodyBuilder builder;
    EXPECT_EQ(builder.ExtrudeBody(CCoordSystem(), nullptr, {0, 0, 1}, 1), nullptr);
    EXPECT_EQ(builder.ExtrudeBody(CCoordSystem(), empty.get(), {0, 0, 1}, 1), nullptr);
    EXPECT_EQ(builder.ExtrudeBody(CCoordSystem(), square.get(), {0, 0, 1}, 0), nullptr);
    EXPECT_EQ(builder.ExtrudeBody(CCoordSystem(), square.get(), {0, 0, 0}, 1), nullptr);
    // This direction lies in the profile's plane, so it never leaves that plane and would sweep
    // out no volume.
    EXPECT_EQ(builder.ExtrudeBody(CCoordSystem(), square.get(), {1, 1, 0}, 1), nullptr);
}

TEST(SweepBody, LineAndArcPathsGiveClosedSolids)
{
    // A unit square standing in the xz plane, 4 to 5 away from the z axis.
    const CCoordSystem frame({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    auto square = fixtures::rectangle(4, 0, 5, 1);
    struct Case
    {
        const char *name;
        CRefPtr<CCurve3d> path;
        double volume;
        double tolerance;
    };
    // Chords of angle d about the axis hold sin(d) * area * centroid radius per step.
    const double step = GBodyBuilder::kSweepAngleStep;
    const auto wedges = [step](double angle) {
        // The ceiling is the number of steps, and the sine takes the angle of one step.
        // Subtracting 1e-9 keeps an angle that is a whole number of steps from gaining another
        // through rounding. If the step were pi/8, a quarter turn would take 4 steps and give 4 *
        // sin(22.5 degrees) * 4.5, about 6.89, against 7.07 for the true arc.
        return std::ceil(angle / step - 1e-9) * std::sin(angle / std::ceil(angle / step - 1e-9)) *
               4.5;
    };
    // The profile has area 1 and its normal runs along y, so only the y part of a straight path
    // adds volume: 7 for the first line and 2 for the oblique one.
    const Case cases[] = {
        {"line", held<CCurve3d>(new CLine3d({4.5, 0, 0}, {4.5, 7, 0})), 7, 1e-12},
        {"oblique line", held<CCurve3d>(new CLine3d({0, 0, 0}, {1, 2, 0.5})), 2, 1e-12},
        {"quarter arc", held<CCurve3d>(new CArc3d({0, 0, 0}, {0, 0, 1}, {4.5, 0, 0}, M_PI / 2)),
         wedges(M_PI / 2), 1e-9},
        {"full turn", held<CCurve3d>(new CArc3d({4.5, 0, 0}, {0, 4.5, 0}, {-4.5, 0, 0}, 1)),
         wedges(2 * M_PI), 1e-9},
    };
    for (const Case &c : cases) {
        auto body = held(GBodyBuilder().SweepBody(frame, square.get(), c.path.get()));
        ASSERT_TRUE(body) << c.name;
        auto polyhedron = held(body->CreatePolyhedronBody());
        EXPECT_TRUE(polyhedron->IsClosed()) << c.name;
        EXPECT_NEAR(polyhedron->Volume(), c.volume, c.tolerance) << c.name;
        EXPECT_GT(polyhedron->Volume(), 0) << c.name;
    }
    // Three points on one line determine no circle, so there is no path to sweep along.
    auto point = held(new CArc3d({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0));
    EXPECT_EQ(GBodyBuilder().SweepBody(frame, square.get(), point.get()), nullptr);
}

TEST(CPolyhedronBody, MergesVerticesAndLinksTwins)
{
    // The six faces add 24 corners, which have to merge into 8 before neighbouring faces can share
    // edges.
    auto box = fixtures::weldedBox({2, 3, 4});
    EXPECT_EQ(box->VertexCount(), 8);
    EXPECT_NEAR(box->Volume(), 24, 1e-12);
    EXPECT_TRUE(box->SetTwinEdges(true));
    const CPolyhedralEdge *edge = box->GetFace(0)->GetLoop(0)->GetEdge(0);
    ASSERT_NE(edge->Twin(), nullptr);
    // Twins run along the same edge in opposite directions, as neighbouring faces with outward
    // loops do.
    EXPECT_EQ(edge->Twin()->From(), edge->To());
    EXPECT_EQ(edge->Twin()->Twin(), edge);

    auto open = fixtures::weldedBox({1, 1, 1});
    auto openCopy = held(new CPolyhedronBody);
    // The vertices are added in their old order, so the vertex indexes in the copied loops still
    // fit.
    for (const CVec3 &v : open->Vertices())
        openCopy->AddVertex(v);
    for (int f = 0; f < 5; ++f)
        openCopy->AddFace(open->GetFace(f)->GetLoop(0)->Vertices());
    EXPECT_FALSE(openCopy->IsClosed());
    EXPECT_FALSE(openCopy->SetTwinEdges(true));
    // The missing face is the one at x = 1, while this edge joins corners 0 and 2, whose other
    // face is present. A refused call is thus expected to leave even an edge with a partner
    // unlinked.
    EXPECT_EQ(openCopy->GetFace(0)->GetLoop(0)->GetEdge(0)->Twin(), nullptr);
}

TEST(CPolyhedronBody, TransformsComposeAndMirrorsKeepFacesOutward)
{
    const CMatrix4 a = CMatrix4::Rotation({1, 2, 3}, 0.4) * CMatrix4::Translation({1, 0, 0});
    const CMatrix4 b = CMatrix4::Scaling({2, 1, 1}) * CMatrix4::Translation({0, 5, -1});
    auto stepwise = fixtures::weldedBox({1, 2, 3});
    auto once = held(stepwise->Clone());
    stepwise->Transform(a);
    stepwise->Transform(b);
    // The left factor acts first: a * b has to equal applying a and then b.
    once->Transform(a * b);
    for (int i = 0; i < once->VertexCount(); ++i)
        expectNear(stepwise->GetVertex(i), once->GetVertex(i), 1e-12);
    // The box holds 1 * 2 * 3 = 6; a keeps that volume and the scaling by 2 in b doubles it.
    EXPECT_NEAR(once->Volume(), 12, 1e-9);

    // A mirror turns the sense of every loop around, so the body has to reverse its loops for the
    // faces to stay outward.
    once->Transform(CMatrix4::Scaling({-1, 1, 1}));
    EXPECT_NEAR(once->Volume(), 12, 1e-9);
    EXPECT_TRUE(once->IsClosed());

    auto extruded =
        held(GBodyBuilder().ExtrudeBody(CCoordSystem(), fixtures::lShape().get(), {0, 0, 1}, 2));
    extruded->Transform(a * b);
    auto placed = held(extruded->CreatePolyhedronBody());
    // The L solid holds 4 * 2 = 8, doubled by b. The transform is applied before the conversion,
    // so the polyhedron must include it.
    EXPECT_NEAR(placed->Volume(), 16, 1e-9);
}

TEST(CTinyPolyhedronBody, BuildsCompactCubeAndStopsAtSixteenBits)
{
    auto cube = fixtures::tinyCube();
    EXPECT_EQ(cube->VertexCount(), 8);
    auto polyhedron = held(cube->CreatePolyhedronBody());
    EXPECT_NEAR(polyhedron->Volume(), 1, 1e-12);
    EXPECT_TRUE(polyhedron->IsClosed());
    // Doubles the height and mirrors it at once, so the volume must come out as 2 and not -2.
    cube->Transform(CMatrix4::Scaling({1, 1, -2}));
    EXPECT_NEAR(cube->Volume(), 2, 1e-12);

    auto full = held(new CTinyPolyhedronBody);
    // Takes the indexes 0 to 65534; the vertex after them must be refused rather than wrap round
    // to a used index.
    for (int i = 0; i < 0xFFFF; ++i)
        ASSERT_EQ(full->AddVertex({double(i), 0, 0}), i);
    EXPECT_EQ(full->AddVertex({-1, 0, 0}), CTinyPolyhedronBody::kNoVertex);
}

// Every body kind has a boundary copy of the same shape, and a closed boundary body goes back to
// a polyhedron of the same volume.
TEST(CBrepBody, EveryKindConvertsToABoundaryBodyAndBack)
{
    // The fixtures return temporary pointers that end with this initializer. held adds its own
    // reference from the raw pointer before that, which relies on separately made CRefPtrs sharing
    // one count.
    const CRefPtr<CBody> bodies[] = {
        held<CBody>(new CCuboidBody(CBox3({0, 0, 0}, {1, 2, 3}))),
        held<CBody>(fixtures::weldedBox({1, 2, 3}).get()),
        held<CBody>(fixtures::tinyCube().get()),
        held<CBody>(
            GBodyBuilder().ExtrudeBody(CCoordSystem(), fixtures::lShape().get(), {0, 0, 1}, 2)),
    };
    for (const CRefPtr<CBody> &body : bodies) {
        SCOPED_TRACE(body->Type());
        const auto brep = held(body->CreateBrepBody());
        ASSERT_TRUE(brep);
        EXPECT_EQ(brep->Type(), kBrepBodyType);
        EXPECT_NEAR(brep->Volume(), body->Volume(), 1e-9);
        expectNear(brep->Box().min, body->Box().min, 1e-12);
        expectNear(brep->Box().max, body->Box().max, 1e-12);
        EXPECT_FALSE(brep->IsShell());
        const auto back = held(brep->CreatePolyhedronBody());
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->IsClosed());
        EXPECT_NEAR(back->Volume(), body->Volume(), 1e-9);
    }
}

// A face that has collapsed to a line has no polyhedron, so such a body is met only as a
// boundary body: it keeps its volume, its containment and its stream.
TEST(CBrepBody, BodyWithACollapsedFaceHasOnlyABoundaryForm)
{
    const auto cube = fixtures::weldedBox({1, 1, 1});
    const auto brep = held(CBrepBody::Of(*cube));
    // The loop runs out along an edge of the cube and straight back, so it encloses no area and
    // adds nothing to the volume.
    brep->AddFace({{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}});
    EXPECT_EQ(brep->CreatePolyhedronBody(), nullptr);
    const auto copy = held(brep->CreateBrepBody());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->FaceCount(), 7);
    EXPECT_NEAR(copy->Volume(), 1, 1e-12);
    EXPECT_FALSE(copy->IsShell());

    struct Case
    {
        CVec3 point;
        ValuePosition expected;
    };
    for (const Case &c :
         {Case{{0.5, 0.5, 0.5}, kPointInside}, Case{{0.5, 0.5, 1}, kPointOnBoundary},
          Case{{2, 0.5, 0.5}, kPointOutside}})
        EXPECT_EQ(PointBodyPosition(c.point, *copy, 1e-6), c.expected) << c.point.x;

    const auto read = held(CGeometry::LoadFromStr(brep->AsString()));
    ASSERT_TRUE(read);
    // Must stop the test on a mismatch, since the static_cast below does not check the type.
    ASSERT_EQ(read->Type(), kBrepBodyType);
    const auto &faces = static_cast<const CBrepBody &>(*read);
    ASSERT_EQ(faces.FaceCount(), 7);
    EXPECT_EQ(faces.GetFace(6), brep->GetFace(6));
    const std::vector<std::uint8_t> bytes = brep->ToBytes();
    // With its last byte cut off, the stream must be refused as a whole and not read as a smaller
    // body.
    EXPECT_EQ(CGeometry::CreateGeometry(bytes.data(), bytes.size() - 1), nullptr);
}

// A mirror keeps the faces outward; a box without its top is an open shell.
TEST(CBrepBody, MirroredStaysOutwardAndOpenIsAShell)
{
    const auto brep = held(CBrepBody::Of(*fixtures::weldedBox({1, 2, 3})));
    brep->Transform(CMatrix4::Scaling({-1, 1, 1}));
    EXPECT_NEAR(brep->Volume(), 6, 1e-12);
    EXPECT_NEAR(held(brep->CreatePolyhedronBody())->Volume(), 6, 1e-12);

    const auto open = held(new CBrepBody);
    for (int f = 0; f < brep->FaceCount(); ++f)
        if (f != 1)
            open->AddFace(brep->GetFace(f));
    EXPECT_TRUE(open->IsShell());
    EXPECT_FALSE(brep->IsShell());
}
