// Points, directions, axis placements, local placement chains and transformation operators.
#include "InterpSupport.h"
#include "interp/QvGeometryContext.h"

#include <cmath>

using namespace Stepweave;
using namespace StepweaveTest;

namespace {

// Each test writes a few instances as exchange-file text, opens them as a document and has a
// geometry context turn them into vectors, placements or matrices, which are compared within a
// small tolerance. Coordinates are written in metres and come back a thousand times larger, while
// directions come back with length 1. A context keeps state between calls, namely cached
// placements and the global offset, so the tables make a new one for each case and the other tests
// depend on the order of their calls.
void expectNear(const Vector3 &actual, const Vector3 &expected, const std::string &what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " component " << i;
}

// Directions #1 to #9 and points #10 to #12, shared by the cases.
const std::string kPrimitives = "#1=IFCDIRECTION((1.,0.,0.));\n#2=IFCDIRECTION((0.,1.,0.));\n"
                                "#3=IFCDIRECTION((0.,0.,1.));\n#4=IFCDIRECTION((1.,0.,0.001));\n"
                                "#5=IFCDIRECTION((1.,0.,1.));\n#6=IFCDIRECTION((0.,2.));\n"
                                "#7=IFCDIRECTION((-1.,0.,0.));\n"
                                "#10=IFCCARTESIANPOINT((0.,0.,0.));\n"
                                "#11=IFCCARTESIANPOINT((1.5,2.));\n"
                                "#12=IFCCARTESIANPOINT((10.,0.,0.));\n";

} // namespace

TEST(PlacementReadersTest, PointsDirectionsVectors)
{
    // #11 has two coordinates, so the third reads as 0. The vector is its direction times its
    // length: (0,1,0) times 3 m gives 3000 along y.
    StoreDocument doc(exchangeFile(kPrimitives + "#20=IFCVECTOR(#2,3.);\n"));
    QvGeometryContext context;
    expectNear(context.readPoint(doc.entity(11)), {1500, 2000, 0}, "point in metres");
    // The stored (1,0,1) has length √2, so each non-zero component becomes 1/√2, which is √0.5.
    expectNear(context.readDirection(doc.entity(5)), {std::sqrt(0.5), 0, std::sqrt(0.5)},
               "direction");
    expectNear(context.readVector(doc.entity(20)), {0, 3000, 0}, "vector");
    expectNear(context.readPoint(nullptr), {0, 0, 0}, "absent point");
}

TEST(PlacementReadersTest, Axis2Placement3DTable)
{
    struct Case
    {
        const char *placement;
        Vector3 x;
        Vector3 y;
        Vector3 z;
    };
    // The arguments are location, axis (z) and reference direction (x); y is z cross x. In the
    // second row the reference is parallel to the default z, so x is kept and z gives way to
    // (1,0,0). In the third the reference leans by only 0.001 and x keeps that lean, not quite
    // square to z. In the fourth it leans by 45 degrees, and x is made square to z, giving
    // (1,0,0).
    const Case cases[] = {
        {"IFCAXIS2PLACEMENT3D(#10,$,$)", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"IFCAXIS2PLACEMENT3D(#10,$,#3)", {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {"IFCAXIS2PLACEMENT3D(#10,#3,#4)",
         {1 / std::sqrt(1 + 1e-6), 0, 0.001 / std::sqrt(1 + 1e-6)},
         {0, 1, 0},
         {0, 0, 1}},
        {"IFCAXIS2PLACEMENT3D(#10,#3,#5)", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"IFCAXIS2PLACEMENT3D(#10,#1,#2)", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case &c : cases) {
        // Every case reuses number #30, so each needs a document of its own.
        StoreDocument doc(exchangeFile(kPrimitives + "#30=" + c.placement + ";\n"));
        QvGeometryContext context;
        const auto p = context.readAxis2Placement(doc.entity(30), nullptr);
        ASSERT_TRUE(p) << c.placement;
        expectNear(p->xAxis, c.x, std::string(c.placement) + " x");
        expectNear(p->yAxis, c.y, std::string(c.placement) + " y");
        expectNear(p->zAxis, c.z, std::string(c.placement) + " z");
    }
}

TEST(PlacementReadersTest, Axis2Placement2DAndAxis1)
{
    StoreDocument doc(exchangeFile(kPrimitives + "#30=IFCAXIS2PLACEMENT2D(#11,#6);\n"
                                                 "#31=IFCAXIS1PLACEMENT(#12,$);\n"));
    QvGeometryContext context;
    // The reference (0,2) shortens to (0,1), and y is x turned a quarter to the left: (-1,0).
    const QvPlacement2d p = context.readAxis2Placement2D(doc.entity(30));
    EXPECT_NEAR(p.xAxis[0], 0, 1e-12);
    EXPECT_NEAR(p.xAxis[1], 1, 1e-12);
    EXPECT_NEAR(p.yAxis[0], -1, 1e-12);
    EXPECT_NEAR(p.yAxis[1], 0, 1e-12);
    EXPECT_DOUBLE_EQ(p.origin[0], 1500);
    // The general reader takes the 2D form too and supplies the missing z axis.
    const auto record = context.readAxis2Placement(doc.entity(30), nullptr);
    expectNear(record->zAxis, {0, 0, 1}, "2D record z");
    Vector3 location;
    Vector3 axis;
    context.readAxis1Placement(doc.entity(31), location, axis);
    expectNear(location, {10000, 0, 0}, "axis1 location");
    expectNear(axis, {0, 0, 1}, "axis1 default axis");
}

TEST(PlacementReadersTest, LocalPlacementChainsAndCycles)
{
    // #41 is a root and #43 its child. #50 and #51 name each other as parent, and #52 hangs from
    // that loop without being part of it. #44 has no relative placement, and #45 is its child.
    StoreDocument doc(exchangeFile(
        kPrimitives + "#40=IFCAXIS2PLACEMENT3D(#12,$,#2);\n#41=IFCLOCALPLACEMENT($,#40);\n"
                      "#42=IFCAXIS2PLACEMENT3D(#13,$,$);\n#13=IFCCARTESIANPOINT((0.001,0.,0.));\n"
                      "#43=IFCLOCALPLACEMENT(#41,#42);\n"
                      "#50=IFCLOCALPLACEMENT(#51,#42);\n#51=IFCLOCALPLACEMENT(#50,#42);\n"
                      "#52=IFCLOCALPLACEMENT(#50,#42);\n"
                      "#44=IFCLOCALPLACEMENT($,$);\n#45=IFCLOCALPLACEMENT(#44,#40);\n"));
    QvGeometryContext context;
    // The flag concerns only the record asked for: even with false, the parent comes from the
    // context's cache, as the pointer comparison below shows.
    const auto child = context.readLocalPlacement(doc.entity(43), false);
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->parent);
    const auto cachedRoot = context.readLocalPlacement(doc.entity(41), true);
    EXPECT_EQ(child->parent, cachedRoot.get()) << "parents are cached";
    Matrix4 m;
    // The root's x axis points along world y, so the child's 0.001 m along x becomes 1 in y, added
    // to the root's 10000 in x.
    placementMatrix(*child, m);
    expectNear(transformPoint(m, {0, 0, 0}), {10000, 1, 0}, "child origin");
    const auto root = context.readLocalPlacement(doc.entity(41), false);
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_NE(root.get(), cachedRoot.get()) << "without the cache a record of the caller's own";
    // Both passes share one context, so the second also shows that earlier refusals left nothing
    // behind in the cache.
    for (const bool useCache : {false, true}) {
        SCOPED_TRACE(useCache ? "cache used" : "cache not used");
        EXPECT_FALSE(context.readLocalPlacement(doc.entity(50), useCache))
            << "a looping chain is refused";
        EXPECT_FALSE(context.readLocalPlacement(doc.entity(52), useCache))
            << "a chain that runs into a loop";
        EXPECT_FALSE(context.readLocalPlacement(doc.entity(44), useCache))
            << "no relative placement";
        // A parent without a record leaves its child relative to nothing, not unplaced.
        const auto orphan = context.readLocalPlacement(doc.entity(45), useCache);
        ASSERT_TRUE(orphan);
        EXPECT_EQ(orphan->parent, nullptr);
        expectNear(orphan->origin, {10000, 0, 0}, "orphan origin");
        EXPECT_TRUE(context.readLocalPlacement(doc.entity(43), useCache))
            << "a refusal does not linger";
        // #40 is an axis placement, which a local placement refers to but cannot be replaced by.
        EXPECT_FALSE(context.readLocalPlacement(doc.entity(40), useCache))
            << "not a local placement";
    }
    // With the cache the same record comes back every time.
    EXPECT_EQ(context.readLocalPlacement(doc.entity(43), true).get(),
              context.readLocalPlacement(doc.entity(43), true).get());
}

TEST(PlacementReadersTest, TransformationOperatorsScaleWholeAxes)
{
    struct Case
    {
        const char *op;
        // Sixteen elements row by row: the axes are the first three columns and the origin is the
        // fourth, at elements 3, 7 and 11.
        Matrix4 expected;
    };
    // Scaling only the diagonal entries would leave this rotated operator at scale 1 in x and y
    // and 2 in z: a mapped shape stretched along one axis.
    const Case cases[] = {
        {"IFCCARTESIANTRANSFORMATIONOPERATOR3D(#2,#7,#12,2.,$)",
         {0, -2, 0, 10000, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}},
        {"IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#10,$,$)",
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"IFCCARTESIANTRANSFORMATIONOPERATOR2DNONUNIFORM($,$,#10,3.,$)",
         {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}},
        {"IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#10,2.,$,3.,4.)",
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        StoreDocument doc(exchangeFile(kPrimitives + "#60=" + c.op + ";\n"));
        QvGeometryContext context;
        const Matrix4 m = context.readTransformationOperator(doc.entity(60));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], c.expected[i], 1e-9) << c.op << " element " << i;
    }
}

TEST(PlacementReadersTest, WorldMatrixAddsTheGlobalOffset)
{
    // Of two offset instances the first counts, and its absent third value reads as 0. Unlike
    // point coordinates, these numbers are taken as written: 100 stays 100.
    StoreDocument offset(exchangeFile("#1=IFCEXTGLOBALOFFSET(100.,200.,$);\n"
                                      "#2=IFCEXTGLOBALOFFSET(1.,1.,1.);\n"));
    QvGeometryContext context;
    // This must come before the offset is read, since from then on a null placement also gives a
    // matrix.
    EXPECT_FALSE(context.worldMatrix(nullptr)) << "no offset and no placement: no matrix";
    context.readGlobalOffset(offset.document());
    ASSERT_TRUE(context.hasGlobalOffset());
    EXPECT_EQ(context.globalOffset(), (Vector3{100, 200, 0}));
    const auto world = context.worldMatrix(nullptr);
    ASSERT_TRUE(world);
    expectNear(transformPoint(*world, {1, 1, 1}), {101, 201, 1}, "offset only");
    QvPlacement rotated;
    rotated.xAxis = {0, 1, 0};
    rotated.yAxis = {-1, 0, 0};
    // The order shows in the numbers: turning (1,0,0) gives (0,1,0), and the offset makes it
    // (100,201,0). Adding the offset first would give (-200,101,0).
    const auto both = context.worldMatrix(&rotated);
    expectNear(transformPoint(*both, {1, 0, 0}), {100, 201, 0}, "placement then offset");
}
