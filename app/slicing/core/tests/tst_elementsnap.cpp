/*
 * Snaps picks onto single elements of a small scene and checks the returned kind, the point and
 * the direction. The fixture hangs a slab, a wall and a column under one moved group; its snap()
 * adds the group's offset to the pick, calls snapPointOnElement and takes the offset off the
 * result, so one table of coordinates serves every offset. The snap tolerance lives outside the
 * fixture and is therefore set again before each snap. Later tests replace the slab or the wall
 * with other kinds of body to see which refinements remain, and the last ones cover misses and the
 * tolerance itself.
 */
#include "DLXBodyHelpers.h"
#include "DLXElementSnap.h"
#include "ElementNodes.h"

#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <bodies/CBrepBody.h>
#include <bodies/CCuboidBody.h>
#include <bodies/CExtrudedBody.h>
#include <booleans/CBooleanOperate.h>
#include <curves/CPolygon.h>
#include <curves/CLine3d.h>

#include <gtest/gtest.h>

namespace {

using vmk::CVec3;
using vmk::CVec3f;

constexpr float kTolerance = 10.0f;
constexpr std::uint64_t kSlab = 1, kWall = 2, kColumn = 3;

// A slab (0-6000 by 0-4000, 200 thick), a wall through it along y at x 3000-3200 up to 3000,
// and a column 500-900 square standing on it up to 3000; all moved by an offset. The slab and the
// wall may be given as bodies of another kind.
class SnapFixture
{
public:
    // A null slab or wall keeps the box node made by the member's initialiser. A replacement has
    // to be in place before the loop below, which adds to the group whatever the members hold at
    // that moment.
    explicit SnapFixture(const CVec3 &offset, vmk::CGeometry *slab = nullptr,
                         vmk::CGeometry *wall = nullptr)
        : m_offset(offset)
    {
        if (slab)
            m_slab = fixtures::elementNode(slab, kSlab);
        if (wall)
            m_wall = fixtures::elementNode(wall, kWall);
        m_group->SetTransform(vmk::CMatrix4f::Translation(CVec3f(offset)));
        for (const auto &node : {m_slab, m_wall, m_column})
            m_group->AddChild(node.get());
        m_viewer.Scene()->GetRootOcttreeNode()->AddChild(m_group.get());
        setSnapTolerance(kTolerance);
    }

    // Picks the node along a ray through `at` (fixture coordinates) coming along `along`.
    int snap(DLXSWBatchNode *node, const CVec3 &at, const CVec3 &along, int flags, CVec3f &point,
             const CVec3 *reference = nullptr, CVec3f *direction = nullptr)
    {
        // As the views do before each snap: the refinements leave the engine's epsilon changed.
        setSnapTolerance(kTolerance);
        const CVec3 d = along.Normalized();
        // The eye sits 5000 back along the ray and the line is 20000 long, so it passes through
        // the pick and runs 15000 beyond it. These lengths hold only because the direction is
        // normalised: (-1, 0, -1) as it stands is about 1.41 long.
        const CVec3 eye = at + m_offset - d * 5000.0;
        const vmk::CLine3d pickLine(eye, eye + d * 20000.0);
        // Goes in as the picked point where the element is drawn and comes back snapped, or
        // unchanged when nothing refines it.
        point = CVec3f(at + m_offset);
        const CVec3f r = reference ? CVec3f(*reference + m_offset) : CVec3f();
        const int kind =
            snapPointOnElement(node, &m_viewer, flags, pickLine, CVec3f(eye), CVec3f(d), point,
                               false, reference ? &r : nullptr, direction);
        point = point - CVec3f(m_offset);
        return kind;
    }

    CVec3 m_offset;
    vmk::CViewer m_viewer;
    vmk::CRefPtr<vmk::CGroupNode> m_group{new vmk::CGroupNode};
    vmk::CRefPtr<DLXSWBatchNode> m_slab = fixtures::boxNode({0, 0, 0}, {6000, 4000, 200}, kSlab);
    vmk::CRefPtr<DLXSWBatchNode> m_wall =
        fixtures::boxNode({3000, 0, 0}, {3200, 4000, 3000}, kWall);
    vmk::CRefPtr<DLXSWBatchNode> m_column =
        fixtures::boxNode({500, 500, 200}, {900, 900, 3000}, kColumn);
};

// Used as an index into the node array in runTable, so both must keep the same order.
enum Element { Slab, Wall, Column };

// The pick, the reference and the expected point are in fixture coordinates, before the group's
// offset. The reference counts only when withReference is set.
struct SnapCase
{
    const char *what;
    Element element;
    CVec3 at;
    CVec3 along;
    int flags;
    bool withReference;
    CVec3 reference;
    int kind;
    CVec3 expected; // the picked point for kind 0; for an edge point the ray's hit on the face
};

const CVec3 kDown(0, 0, -1);
// Down at the slab beside the wall, coming from the side away from it.
const CVec3 kTowardsWall(-1, 0, -1);
constexpr int kAll = SnapCross | SnapMiddle | SnapFace | SnapPerpendicular;

// Distances are weighed against the tolerance of 10. The column's top edge at y 900 has its
// midpoint at x 700: a pick at (705, 897) is about 5.8 away and moves there, one at x 715 is 15
// away along the edge and stays an edge point. A perpendicular foot 3.6 from the pick is taken,
// one 50 away is not, and a reference lying in the face's plane or on the edge's line gives no
// foot. Beside the wall, x 3205 is 5 from its face at x 3200 and snaps to it, while x 3300 is out
// of reach.
const SnapCase kCases[] = {
    {"a column corner, no flags",
     Column,
     {900, 900, 3000},
     kDown,
     0,
     false,
     {},
     SnapVertex,
     {900, 900, 3000}},
    {"a column corner, every flag",
     Column,
     {903, 898, 3000},
     kDown,
     kAll,
     false,
     {},
     SnapVertex,
     {900, 900, 3000}},
    {"mid-face without the face flag",
     Column,
     {700, 700, 3000},
     kDown,
     0,
     false,
     {},
     SnapNone,
     {700, 700, 3000}},
    {"mid-face with the face flag",
     Column,
     {700, 700, 3000},
     kDown,
     SnapFace,
     false,
     {},
     SnapFacePoint,
     {700, 700, 3000}},
    {"near an edge's midpoint",
     Column,
     {705, 897, 3000},
     kDown,
     SnapMiddle,
     false,
     {},
     SnapEdgeMidpoint,
     {700, 900, 3000}},
    {"1.5 tolerances from the midpoint",
     Column,
     {715, 897, 3000},
     kDown,
     SnapMiddle,
     false,
     {},
     SnapEdgePoint,
     {715, 897, 3000}},
    {"foot on a face near the pick",
     Slab,
     {2000, 2000, 200},
     kDown,
     SnapFace | SnapPerpendicular,
     true,
     {2005, 2003, 1000},
     SnapPerpendicularFoot,
     {2005, 2003, 200}},
    {"foot on a face beyond reach",
     Slab,
     {2000, 2000, 200},
     kDown,
     SnapFace | SnapPerpendicular,
     true,
     {2050, 2000, 1000},
     SnapFacePoint,
     {2000, 2000, 200}},
    {"reference in the face's plane",
     Slab,
     {2000, 2000, 200},
     kDown,
     SnapFace | SnapPerpendicular,
     true,
     {2005, 2003, 200},
     SnapFacePoint,
     {2000, 2000, 200}},
    {"foot on an edge near the pick",
     Column,
     {705, 897, 3000},
     kDown,
     SnapPerpendicular,
     true,
     {703, 950, 3000},
     SnapPerpendicularFoot,
     {703, 900, 3000}},
    {"reference on an axis-parallel edge's line",
     Column,
     {705, 897, 3000},
     kDown,
     SnapPerpendicular,
     true,
     {600, 900, 3000},
     SnapEdgePoint,
     {705, 897, 3000}},
    {"reference just beside an edge's line",
     Column,
     {805, 897, 3000},
     kDown,
     SnapPerpendicular,
     true,
     {803, 905, 3000},
     SnapPerpendicularFoot,
     {803, 900, 3000}},
    {"where the slab meets the wall",
     Slab,
     {3205, 2000, 200},
     kTowardsWall,
     SnapFace,
     false,
     {},
     SnapIntersectionLine,
     {3200, 2000, 200}},
    {"the end of that line",
     Slab,
     {3205, 5, 200},
     kTowardsWall,
     SnapFace | SnapCross,
     false,
     {},
     SnapIntersection,
     {3200, 0, 200}},
    {"far from the wall",
     Slab,
     {3300, 2000, 200},
     kTowardsWall,
     SnapFace | SnapCross,
     false,
     {},
     SnapFacePoint,
     {3300, 2000, 200}},
};

void runTable(const CVec3 &offset)
{
    SnapFixture fixture(offset);
    DLXSWBatchNode *nodes[] = {fixture.m_slab.get(), fixture.m_wall.get(), fixture.m_column.get()};
    for (const SnapCase &c : kCases) {
        CVec3f point;
        // Starts at a value no case expects, so a direction the call leaves unwritten shows up in
        // the checks below.
        CVec3f direction(9, 9, 9);
        const int kind = fixture.snap(nodes[c.element], c.at, c.along, c.flags, point,
                                      c.withReference ? &c.reference : nullptr, &direction);
        EXPECT_EQ(kind, c.kind) << c.what;
        // Floats near x 13200, where the wall's face lies under the larger offset, are about 0.001
        // apart, so an exact comparison could fail on rounding alone.
        EXPECT_LT((point - CVec3f(c.expected)).Length(), 0.01) << c.what;
        // The face points in the table all lie on a top face, hence the one upward normal.
        if (c.kind == SnapFacePoint) {
            EXPECT_EQ(direction, CVec3f(0, 0, 1)) << c.what;
        }
        // The slab's top and the wall's side meet along y. A zero cross product accepts either
        // sense of that line.
        if (c.kind == SnapIntersectionLine) {
            EXPECT_EQ(CVec3f(direction).Cross(CVec3f(0, 1, 0)).Length(), 0.0) << c.what;
        }
        if (c.kind == SnapEdgePoint) {
            // A zero vector would pass the parallel check on the next line, so the length is
            // checked first.
            EXPECT_GT(direction.Length(), 0.0f) << c.what;
            EXPECT_EQ(CVec3f(direction).Cross(CVec3f(1, 0, 0)).Length(), 0.0) << c.what;
        }
        // Midpoints, crossings and feet carry no direction.
        if (c.kind == SnapEdgeMidpoint || c.kind == SnapIntersection ||
            c.kind == SnapPerpendicularFoot) {
            EXPECT_EQ(direction, CVec3f()) << c.what;
        }
    }
}

TEST(ElementSnap, SnapsOnASlabWallAndColumn)
{
    runTable({0, 0, 0});
}

// Under a building's transform the elements, and their neighbours, are found where drawn.
TEST(ElementSnap, SnapsWhereTheElementsAreDrawn)
{
    runTable({10000, -5000, 300});
}

// The box as a boundary body, with a face collapsed to a line when asked (no polyhedron holds
// that one).
vmk::CRefPtr<vmk::CBody> brepBox(const CVec3 &min, const CVec3 &max, bool collapsedFace = false)
{
    const vmk::CRefPtr<vmk::CBrepBody> brep(vmk::CBrepBody::Of(*fixtures::boxBody(min, max)));
    // The loop goes from min along x and straight back to min: three vertices but only two
    // distinct points, so the face has no area.
    if (collapsedFace)
        brep->AddFace({{min, {max.x, min.y, min.z}, min}});
    return vmk::CRefPtr<vmk::CBody>(brep.get());
}

vmk::CRefPtr<vmk::CBody> extrudedBox(const CVec3 &min, const CVec3 &max)
{
    const vmk::CRefPtr<vmk::CPolygon> profile(
        new vmk::CPolygon({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}));
    // The frame's origin has x and y 0 and its axes are the world's, so the profile's coordinates
    // are world x and y. Only the base height, min.z, comes from the frame.
    const vmk::CCoordSystem frame({0, 0, min.z}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    return vmk::CRefPtr<vmk::CBody>(
        new vmk::CExtrudedBody(frame, profile->Clone(), max.z - min.z));
}

struct KindCase
{
    const char *what;
    CVec3 at;
    CVec3 along;
    int flags;
    // Null means no reference point; snap() adds the offset to a given one.
    const CVec3 *reference;
    int kind;
    CVec3 expected;
};

const CVec3 kNearTheSlabTop(2005, 2003, 1000);

// A boundary body has no faces to refine on: the face, edge or vertex hit stands with the hit
// point and no direction, whatever the flags, also beside a neighbour and near a midpoint.
TEST(ElementSnap, ABoundaryBodySnapsToItsHitAlone)
{
    // Several of these picks would move on a polyhedral slab: (3205, 2000) to the wall's face at x
    // 3200, and (2000, 2000) to the foot (2005, 2003) under the reference. Here the expected
    // points equal the picks. Even (3, 4), which is 5 from the corner, is reported as a vertex
    // without being moved to it.
    const KindCase cases[] = {
        {"a face beside the wall", {3205, 2000, 200}, kTowardsWall, SnapFace | SnapCross, nullptr,
         SnapFacePoint, {3205, 2000, 200}},
        {"a face under a reference", {2000, 2000, 200}, kDown, kAll, &kNearTheSlabTop,
         SnapFacePoint, {2000, 2000, 200}},
        {"an edge near its midpoint", {3, 2005, 200}, kDown, kAll, nullptr, SnapEdgePoint,
         {3, 2005, 200}},
        {"an edge where the wall crosses it", {3203, 4, 200}, kDown, SnapCross, nullptr,
         SnapEdgePoint, {3203, 4, 200}},
        {"near a corner", {3, 4, 200}, kDown, kAll, nullptr, SnapVertex, {3, 4, 200}},
    };
    for (const bool collapsedFace : {false, true}) {
        const vmk::CRefPtr<vmk::CBody> slab = brepBox({0, 0, 0}, {6000, 4000, 200}, collapsedFace);
        SnapFixture fixture({10000, -5000, 300}, slab.get());
        for (const KindCase &c : cases) {
            CVec3f point;
            CVec3f direction(9, 9, 9);
            const int kind = fixture.snap(fixture.m_slab.get(), c.at, c.along, c.flags, point,
                                          c.reference, &direction);
            EXPECT_EQ(kind, c.kind) << c.what << (collapsedFace ? ", a face collapsed" : "");
            EXPECT_LT((point - CVec3f(c.expected)).Length(), 0.01) << c.what;
            // The call has to clear the direction, since it started as (9, 9, 9).
            EXPECT_EQ(direction, CVec3f()) << c.what;
        }
    }
}

// Only a neighbour that is a polyhedron gives a face the line where they meet; an edge meets a
// neighbour of any kind.
TEST(ElementSnap, AFaceMeetsOnlyPolyhedronNeighbours)
{
    const CVec3 min(3000, 0, 0), max(3200, 4000, 3000);
    const struct
    {
        const char *what;
        vmk::CRefPtr<vmk::CBody> wall;
    } walls[] = {
        {"a cuboid wall", vmk::CRefPtr<vmk::CBody>(new vmk::CCuboidBody(vmk::CBox3(min, max)))},
        {"an extruded wall", extrudedBox(min, max)},
        {"a boundary-body wall", brepBox(min, max)},
    };
    // The first two picks lie 5 from the wall, where a polyhedral wall would give the meeting
    // line, yet they stay face points with or without SnapCross. The third is within reach of the
    // slab's edge along y 0, which the wall's face cuts at (3200, 0, 200), about 7.1 from the
    // pick.
    const KindCase cases[] = {
        {"a face beside the wall", {3205, 2000, 200}, kTowardsWall, SnapFace, nullptr,
         SnapFacePoint, {3205, 2000, 200}},
        {"a face beside the wall, crossings too", {3205, 2000, 200}, kTowardsWall,
         SnapFace | SnapCross, nullptr, SnapFacePoint, {3205, 2000, 200}},
        {"an edge where the wall crosses it", {3205, 5, 200}, kTowardsWall, SnapFace | SnapCross,
         nullptr, SnapIntersection, {3200, 0, 200}},
    };
    for (const auto &wall : walls) {
        // The null slab keeps the default polyhedral box, so only the wall's kind varies between
        // the rounds.
        SnapFixture fixture({10000, -5000, 300}, nullptr, wall.wall.get());
        for (const KindCase &c : cases) {
            CVec3f point;
            const int kind =
                fixture.snap(fixture.m_slab.get(), c.at, c.along, c.flags, point, c.reference);
            EXPECT_EQ(kind, c.kind) << wall.what << ": " << c.what;
            EXPECT_LT((point - CVec3f(c.expected)).Length(), 0.01) << wall.what << ": " << c.what;
        }
    }
}

TEST(ElementSnap, NothingForAMissOrANodeThatIsNoElementBody)
{
    SnapFixture fixture({0, 0, 0});
    CVec3f point;
    // The ray passes beside the column, which spans 500 to 900, and goes on to the slab. Only the
    // node handed in is tested, so the result is still a miss and the point stays as picked.
    EXPECT_EQ(fixture.snap(fixture.m_column.get(), {2000, 2000, 3000}, kDown, kAll, point),
              SnapNone);
    EXPECT_EQ(point, CVec3f(2000, 2000, 3000));
    // This node has no geometry and hangs in no scene. Like the null node below, it must give
    // SnapNone rather than fail.
    const vmk::CRefPtr<DLXSWBatchNode> empty(new DLXSWBatchNode(DLXSWBatchNode::Solid));
    EXPECT_EQ(fixture.snap(empty.get(), {700, 700, 3000}, kDown, kAll, point), SnapNone);
    EXPECT_EQ(fixture.snap(nullptr, {700, 700, 3000}, kDown, kAll, point), SnapNone);
}

TEST(ElementSnap, ThePickToleranceStaysWithTheSnappingEngine)
{
    // The value outlives this test, which is harmless to the fixture's snaps because they set
    // their own tolerance first. The two engines must be separate objects, or a pick tolerance
    // would also change the precision of the other body operations.
    setSnapTolerance(3.0f);
    EXPECT_EQ(snappingBooleanOperate().DistEpsilon(), 3.0);
    EXPECT_NE(&snappingBooleanOperate(), &bodyBooleanOperate());
    EXPECT_NE(bodyBooleanOperate().DistEpsilon(), 3.0);
}

} // namespace
