/*
 * Checks the polyhedron copy of a body under an optional matrix, the search for a body's highest
 * and lowest points, and the nearest hit of a curve on a list of bodies. The points passed to the
 * last two are input as well as output: a test seeds them, the call replaces them only with
 * something more extreme or nearer, and the test reads them back. The bodies are boxes made in
 * code, among them a wrapper that withholds its polyhedron once.
 */
#include "DLXBodyHelpers.h"
#include "ElementNodes.h"

#include <bodies/CTinyPolyhedronBody.h>
#include <curves/CLine3d.h>
#include <objects/GeometryType.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using vmk::CVec3;
using vmk::CVec3f;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Builds the unit cube by vertex number: bit 0 gives x, bit 1 y and bit 2 z, so vertex 5 is (1, 0,
// 1). The face table depends on that numbering.
vmk::CRefPtr<vmk::CTinyPolyhedronBody> tinyCube()
{
    vmk::CRefPtr<vmk::CTinyPolyhedronBody> body(new vmk::CTinyPolyhedronBody);
    for (int i = 0; i < 8; ++i)
        body->AddVertex({double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)});
    // The loops run counter-clockwise seen from outside: 0, 2, 3, 1 goes round the bottom with its
    // normal along -z. Reversing one would turn that face inwards.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto &face : faces) {
        vmk::CTinyPolyhedralLoop *loop = body->AddFace()->AddLoop();
        for (const int v : face)
            loop->AddVertex(std::uint16_t(v));
    }
    return body;
}

TEST(BodyHelpers, TransformedCopiesOfBodiesAndNothingForOtherGeometry)
{
    const vmk::CRefPtr<vmk::CCuboidBody> box(
        new vmk::CCuboidBody(vmk::CBox3({0, 0, 0}, {1, 2, 3})));
    // Element 12 is off by 1e-13. The comparison of min.x below is exact, so even an offset that
    // small showing up in the copy would fail.
    const vmk::CMatrix4f identity, nearlyIdentity = [] {
        vmk::CMatrix4f m;
        m.m[12] = 1e-13f;
        return m;
    }();
    const vmk::CMatrix4f moved = vmk::CMatrix4f::Translation({10, 0, 0});
    struct Case
    {
        const char *what;
        const vmk::CMatrix4f *matrix;
        double minX;
    } cases[] = {{"no matrix", nullptr, 0},
                 {"identity", &identity, 0},
                 {"identity within 1e-12", &nearlyIdentity, 0},
                 {"translation", &moved, 10}};
    for (const Case &c : cases) {
        const vmk::CRefPtr<vmk::CBody> copy = makeTransformedPolyhedronBody(box.get(), c.matrix);
        ASSERT_TRUE(copy) << c.what;
        // A new object is required even where nothing moves, so handing back the source as a
        // shortcut fails here.
        EXPECT_NE(copy.get(), box.get()) << c.what;
        EXPECT_EQ(copy->Box().min.x, c.minX) << c.what;
    }
    EXPECT_EQ(box->Box().min.x, 0.0); // the original stays

    // The temporary cube lives until the end of this full expression, so its raw pointer is valid
    // during the call. Its largest x, 1, moved by 10 gives the 11 below.
    const vmk::CRefPtr<vmk::CBody> fromTiny =
        makeTransformedPolyhedronBody(tinyCube().get(), &moved);
    ASSERT_TRUE(fromTiny);
    EXPECT_EQ(fromTiny->Type(), vmk::kPolyhedronBodyType);
    EXPECT_EQ(fromTiny->Box().max.x, 11.0);

    const vmk::CRefPtr<vmk::CLine3d> line(new vmk::CLine3d({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(makeTransformedPolyhedronBody(line.get(), nullptr));
    EXPECT_FALSE(makeTransformedPolyhedronBody(nullptr, nullptr));
}

TEST(BodyHelpers, ExtremePointsOfAPolyhedronKeepTheFirstVertexOfATie)
{
    const vmk::CRefPtr<vmk::CPolyhedronBody> cube = fixtures::boxBody({0, 0, 0}, {1, 1, 1});
    CVec3f highest(0, 0, -kInfinity), lowest(0, 0, kInfinity);
    bodyExtremePoints(*cube, highest, lowest);
    EXPECT_EQ(highest.z, 1.0f);
    EXPECT_EQ(lowest.z, 0.0f);
    // The first top vertex reached stays: no later one is strictly higher.
    int firstTop = 0;
    while (cube->GetVertex(firstTop).z != 1.0)
        ++firstTop;
    EXPECT_EQ(highest, CVec3f(cube->GetVertex(firstTop)));
    // Points already beyond the body are kept.
    CVec3f high(0, 0, 5), low(0, 0, -5);
    bodyExtremePoints(*cube, high, low);
    EXPECT_EQ(high.z, 5.0f);
    EXPECT_EQ(low.z, -5.0f);
}

// A box whose polyhedral form is not at hand on the first request, so that its extremes come
// from sections by horizontal planes.
class LateBox : public vmk::CBody
{
public:
    explicit LateBox(const vmk::CBox3 &box)
        : m_box(new vmk::CCuboidBody(box))
    {}
    int Type() const override { return vmk::kExtrudedBodyType; }
    // A clone starts its own count at 0, so it too returns null once.
    LateBox *Clone() const override { return new LateBox(m_box->Box()); }
    void Transform(const vmk::CMatrix4 &) override {}
    void WriteContent(vmk::GeoStreamWriter &writer) const override { m_box->WriteContent(writer); }
    vmk::CBox3 Box() const override { return m_box->Box(); }
    double Volume() const override { return m_box->Volume(); }
    bool IsEmpty() const override { return false; }
    // The post-increment makes the first request return null and later ones the real polyhedron.
    // The count is mutable because this method is const.
    vmk::CPolyhedronBody *CreatePolyhedronBody() const override
    {
        return m_requests++ == 0 ? nullptr : m_box->CreatePolyhedronBody();
    }

private:
    vmk::CRefPtr<vmk::CCuboidBody> m_box;
    mutable int m_requests = 0;
};

TEST(BodyHelpers, ExtremePointsFromSectionsLieOnTheBody)
{
    // Off the origin in y, so that the bottom plane's mirrored coordinates would miss it.
    const vmk::CRefPtr<LateBox> body(new LateBox(vmk::CBox3({0, 100, 0}, {10, 110, 5})));
    CVec3f highest(0, 0, -kInfinity), lowest(0, 0, kInfinity);
    bodyExtremePoints(*body, highest, lowest);
    // Only z is fixed for the two extremes. Every point of the top or bottom face is equally
    // extreme, so x and y need only lie within the box.
    for (const CVec3f &point : {highest, lowest}) {
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, 10.0f);
        EXPECT_GE(point.y, 100.0f);
        EXPECT_LE(point.y, 110.0f);
    }
    EXPECT_EQ(highest.z, 5.0f);
    EXPECT_EQ(lowest.z, 0.0f);
}

TEST(BodyHelpers, NearestCurveHitOverSeveralBodies)
{
    // The farther box comes first, so settling for the first body's hit would give x 20 instead of
    // 5.
    const std::vector<vmk::CRefPtr<vmk::CBody>> bodies{
        vmk::CRefPtr<vmk::CBody>(fixtures::boxBody({20, -1, -1}, {30, 1, 1}).get()),
        vmk::CRefPtr<vmk::CBody>(fixtures::boxBody({5, -1, -1}, {8, 1, 1}).get())};
    const vmk::CLine3d line({0, 0, 0}, {100, 0, 0});
    CVec3f nearest(0, 0, 1e6f);
    EXPECT_EQ(nearestCurveBodiesHit(line, {0, 0, 0}, bodies, nearest), 2);
    EXPECT_EQ(nearest, CVec3f(5, 0, 0));
    // Starting at the reference point nothing is nearer.
    CVec3f atReference(0, 0, 0);
    nearestCurveBodiesHit(line, {0, 0, 0}, bodies, atReference);
    EXPECT_EQ(atReference, CVec3f(0, 0, 0));
}

} // namespace
