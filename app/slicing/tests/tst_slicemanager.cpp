// The slice manager over element nodes made in code: what the box keeps of each kind of element,
// measured against the analytic volumes, for frames drawn along all four screen diagonals.
#include "DLX3DSliceManager.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSliceBox.h"
#include "DataTestEnvironment.h"
#include "ElementNodes.h"
#include "OverLifecycles.h"
#include "ViewerTestProject.h"

#include <CGroupNode.h>
#include <bodies/CPolyhedronBody.h>
#include <booleans/CBooleanOperate.h>

#include <gtest/gtest.h>

#include <QPoint>

#include <cmath>
#include <map>

namespace {

// Cuts simple solids with a slice box and compares what is left with volumes worked out by hand. A
// drag between two screen points becomes four frame corners, these become world points, and
// buildSliceBox() extends them downwards into a box. Each element node is then passed to
// cutElementNode(), and takeSlicedElements() hands over the pieces and ends the slice, so a new
// box must be built before the next cut. The fixture supplies both halves the manager needs: EDOs
// in a project and nodes carrying the same ids. The SliceFrameTest cases check the frame corners
// and the box alone, without a project.
constexpr double kPi = 3.14159265358979323846;

// These ids link the EDOs made in SetUp to the nodes made in buildNodes(). The shapes that get cut
// come from the nodes; the EDOs themselves all refer to one small box body.
enum : quint64 {
    kFloor = 10,
    kBuilding = 1,
    kWallType = 101,
    kWall = 21,     // through opening, cut by the box's left side and bottom
    kSlab = 22,     // wider than the box, cut by four sides
    kColumn = 23,   // 16 sides, cut by the top and the bottom
    kBeam = 24,     // turned 45 degrees, halved by the right side
    kPanel = 25,    // an open surface
    kInside = 26,   // wholly inside
    kTouching = 27, // touches the right side from outside
    kCutFrom = 28,  // the EDO a sliced EDO was cut from
    kOnFloor = 29,  // under a floor group moved up by 3 m
    kUnknown = 999  // no EDO
};

// The box: x and y from 0 to 6000, z from 500 to 3500, framed from above. Screen pixels are
// 10 mm, the screen's y runs down.
constexpr double kNearZ = 3500;
// Measured downwards from kNearZ: 3500 - 3000 puts the bottom of the box at z 500.
constexpr float kDepth = 3000;

// Pixel (0, 0) becomes (0, 6000, 3500) and pixel (600, 600) becomes (6000, 0, 3500). Subtracting
// from 600 turns the downward screen y into an upward world y.
vmk::CVec3f sliceWorldOfScreen(const QPoint &p)
{
    return {float(p.x() * 10), float((600 - p.y()) * 10), float(kNearZ)};
}

// The corner order is kept exactly as sliceFrameScreenCorners() gives it, so a box built from this
// frame also has to cope with the order each drag direction produces.
std::vector<vmk::CVec3f> sliceFrameOfDrag(const QPoint &from, const QPoint &to)
{
    std::vector<vmk::CVec3f> frame;
    for (const QPoint &corner : sliceFrameScreenCorners(from, to))
        frame.push_back(sliceWorldOfScreen(corner));
    return frame;
}

// Sums the areas of all faces, for the open panel, which encloses no volume. For each loop the
// cross products of the edge ends add up to a vector twice as long as the loop's area, wherever
// the origin lies, provided the loop is flat and closed.
double sliceSurfaceArea(const vmk::CPolyhedronBody &body)
{
    double area = 0;
    for (int f = 0; f < body.FaceCount(); ++f) {
        const vmk::CPolyhedralFace *face = body.GetFace(f);
        for (int l = 0; l < face->LoopCount(); ++l) {
            const vmk::CPolyhedralLoop *loop = face->GetLoop(l);
            vmk::CVec3 normal;
            for (int e = 0; e < loop->EdgeCount(); ++e) {
                const vmk::CVec3 &a = body.GetVertex(loop->GetEdge(e)->From());
                const vmk::CVec3 &b = body.GetVertex(loop->GetEdge(e)->To());
                normal += a.Cross(b);
            }
            // The first loop is the outline and counts in full; further loops are holes and are
            // taken off.
            area += (l == 0 ? 0.5 : -0.5) * normal.Length();
        }
    }
    return area;
}

struct ExpectedPiece
{
    quint64 edoId;
    double amount; // volume, or area for the open panel
    bool open;
};

// Holds a project with one EDO per id, the manager under test and the nodes to cut. The nodes are
// built once per test and cut again for every drag, so cutting must leave them unchanged.
class SliceManagerTest : public ::testing::TestWithParam<businesstest::ProjectLifecycle>
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        m_project = std::make_unique<viewertest::ViewerTestProject>(7070);
        viewertest::ViewerTestProject &p = *m_project;
        p.addBuilding(kBuilding);
        p.addFloor(kFloor, kBuilding);
        p.addElementType(kWallType, 0xc83232, 0x000000);
        const qint64 box = p.addBody(viewertest::boxBlob({0, 0, 0}, {100, 100, 100}));
        for (const quint64 id :
             {kWall, kSlab, kColumn, kBeam, kPanel, kInside, kTouching, kCutFrom, kOnFloor})
            p.addEdo(id, kFloor, kWallType, {{box, datatest::translation(0, 0, 0)}});
        // The sliced EDO receives an id of its own. Its node is tagged with that id, while the
        // expected piece is listed under kCutFrom: the manager reports the EDO it was cut from.
        m_slicedEdo = p.addSlicedEdo(kCutFrom, {0, 0, 0}, {100, 100, 100});
        // The chunk has to be written before reopen(), which reads the project back.
        p.writeChunk();
        if (GetParam() == businesstest::ProjectLifecycle::Reopened)
            p.reopen();
        DLXModelDataManager *data = p.project()->modelDataManager();
        data->loadFloors({kFloor});
        QList<quint64> pieces;
        data->slicedEdos(kCutFrom, &pieces);
        DLXDisplayStyleManager::instance()->loadProject(p.project()->model());
        m_manager.setProject(p.project());
        buildNodes();
    }

    void TearDown() override
    {
        // The manager lets go of the project before it is destroyed. The style manager is a single
        // shared instance that outlives the test, so it is given an empty model instead of keeping
        // this one's styles.
        m_manager.setProject(nullptr);
        DLXDisplayStyleManager::instance()->loadProject(TVQModel());
        m_project.reset();
    }

    // Callers pass bodies held by temporaries or local pointers, so the node has to keep its own
    // reference to the body.
    void addNode(vmk::CGeometry *body, quint64 id)
    {
        m_nodes.push_back(fixtures::elementNode(body, id));
    }

    void buildNodes()
    {
        vmk::CBooleanOperate engine;
        const auto wall = fixtures::boxBody({-1000, 1000, 0}, {3000, 1200, 3000});
        // The opening runs from y 900 to 1300, past both faces of the wall at 1000 and 1200, so
        // the subtraction pierces it and no faces coincide.
        const auto opening = fixtures::boxBody({1000, 900, 1000}, {2000, 1300, 2000});
        const vmk::CRefPtr<vmk::CPolyhedronBody> pierced(
            engine.Subtract(wall.get(), opening.get()));
        addNode(pierced.get(), kWall);
        addNode(fixtures::boxBody({-2000, -2000, 3300}, {8000, 8000, 3600}).get(), kSlab);
        addNode(
            fixtures::prismBody(fixtures::regularPolygon({4500, 4500, 0}, 300, 16), 0, 4000).get(),
            kColumn);
        // The beam is modelled around the origin, turned there and only then moved. Its centre
        // ends up at x 6000, on the right side of the box, so by symmetry exactly half of it lies
        // inside. Moving it first would swing it around the origin.
        auto beam = fixtures::boxBody({-2000, -100, -200}, {2000, 100, 200});
        beam->Transform(vmk::CMatrix4::Rotation({0, 0, 1}, kPi / 4) *
                        vmk::CMatrix4::Translation({6000, 3000, 2000}));
        addNode(beam.get(), kBeam);
        // A single rectangle in the plane y 3000, from x -1000 to 1000. The left side of the box
        // at x 0 keeps half of it, 1000 by 1000.
        vmk::CRefPtr<vmk::CPolyhedronBody> panel(new vmk::CPolyhedronBody);
        for (const vmk::CVec3 &p : {vmk::CVec3{-1000, 3000, 1000}, vmk::CVec3{1000, 3000, 1000},
                                    vmk::CVec3{1000, 3000, 2000}, vmk::CVec3{-1000, 3000, 2000}})
            panel->AddVertex(p);
        panel->AddFace({0, 1, 2, 3});
        panel->CalFacesPlaneCoef();
        addNode(panel.get(), kPanel);
        addNode(fixtures::boxBody({2000, 2000, 1000}, {2500, 2500, 1500}).get(), kInside);
        addNode(fixtures::boxBody({6000, 0, 1000}, {7000, 1000, 2000}).get(), kTouching);
        addNode(fixtures::boxBody({-500, 5000, 1000}, {500, 5500, 2000}).get(), m_slicedEdo);
        addNode(fixtures::boxBody({0, 0, 0}, {100, 100, 100}).get(), kUnknown);
        m_floorGroup = new vmk::CGroupNode;
        // The group lifts the node from z 0 .. 1000 to 3000 .. 4000, of which the box keeps the
        // 500 below its top at 3500. Only the child goes into m_nodes, so m_floorGroup keeps the
        // parent and its transform alive.
        m_floorGroup->SetTransform(vmk::CMatrix4f::Translation({0, 0, 3000}));
        const auto onFloor = fixtures::boxNode({4000, 1000, 0}, {5000, 2000, 1000}, kOnFloor);
        m_floorGroup->AddChild(onFloor.get());
        m_nodes.push_back(onFloor);
    }

    std::vector<DLXSlicedElement> sliceBy(const QPoint &from, const QPoint &to)
    {
        // EXPECT is used because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(m_manager.buildSliceBox(sliceFrameOfDrag(from, to), 0, kDepth, {0, 0, -1}));
        for (const auto &node : m_nodes)
            m_manager.cutElementNode(node.get());
        // Returned as a copy, so the caller's pieces do not depend on the list the manager owns
        // and reuses.
        return *m_manager.takeSlicedElements();
    }

    std::unique_ptr<viewertest::ViewerTestProject> m_project;
    DLX3DSliceManager m_manager;
    std::vector<vmk::CRefPtr<DLXSWBatchNode>> m_nodes;
    vmk::CRefPtr<vmk::CGroupNode> m_floorGroup;
    quint64 m_slicedEdo = 0;
};

struct FrameDrag
{
    const char *name;
    QPoint from, to;
};

const FrameDrag kFrameDrags[] = {{"top-left to bottom-right", {0, 0}, {600, 600}},
                                 {"bottom-right to top-left", {600, 600}, {0, 0}},
                                 {"bottom-left to top-right", {0, 600}, {600, 0}},
                                 {"top-right to bottom-left", {600, 0}, {0, 600}}};

TEST_P(SliceManagerTest, EveryPieceHasItsAnalyticVolumeAndIsClosedForEveryDiagonal)
{
    // A regular polygon of n sides and radius r has the area n / 2 * r * r * sin(2 * pi / n). With
    // 16 sides and radius 300 that is about 275532, times the 3000 of height left between z 500
    // and 3500.
    const double column = 8 * 300.0 * 300.0 * std::sin(2 * kPi / 16) * 3000;
    // The wall keeps x 0 .. 3000 and z 500 .. 3000, so 1.5e9 less the opening's 2e8 leaves 1.3e9.
    // The slab starts at z 3300 and keeps 200 of its 300 thickness.
    const ExpectedPiece expected[] = {{kWall, 3000.0 * 200 * 2500 - 1000.0 * 200 * 1000, false},
                                      {kSlab, 6000.0 * 6000 * 200, false},
                                      {kColumn, column, false},
                                      {kBeam, 4000.0 * 200 * 400 / 2, false},
                                      {kPanel, 1000.0 * 1000, true},
                                      {kInside, 500.0 * 500 * 500, false},
                                      {kCutFrom, 500.0 * 500 * 1000, false},
                                      {kOnFloor, 1000.0 * 1000 * 500, false}};
    for (const FrameDrag &drag : kFrameDrags) {
        SCOPED_TRACE(drag.name);
        const std::vector<DLXSlicedElement> pieces = sliceBy(drag.from, drag.to);
        // Ten nodes go in and eight pieces must come out. Together with the lookup of every
        // expected id below, the count also rules out two pieces for one EDO.
        ASSERT_EQ(pieces.size(), std::size(expected));
        std::map<quint64, const DLXSlicedElement *> byEdo;
        for (const DLXSlicedElement &piece : pieces)
            byEdo[piece.edoId] = &piece;
        for (const ExpectedPiece &e : expected) {
            SCOPED_TRACE(e.edoId);
            ASSERT_TRUE(byEdo.count(e.edoId));
            const auto *body =
                dynamic_cast<const vmk::CPolyhedronBody *>(byEdo[e.edoId]->body.get());
            ASSERT_TRUE(body);
            const double amount = e.open ? sliceSurfaceArea(*body) : body->Volume();
            // The tolerance is relative, as the amounts range from 1e6 for the panel's area to
            // 7.2e9 for the slab's volume.
            EXPECT_NEAR(amount, e.amount, 1e-6 * e.amount);
            EXPECT_EQ(body->IsShell(), e.open);
            if (!e.open) {
                EXPECT_TRUE(body->IsClosed());
            }
            for (const vmk::CVec3 &v : body->Vertices()) {
                EXPECT_GE(v.x, -1e-6);
                EXPECT_LE(v.z, kNearZ + 1e-6);
            }
        }
        EXPECT_FALSE(byEdo.count(kTouching));
        EXPECT_FALSE(byEdo.count(kUnknown));
        // Taken whole: the box of six faces, not a cut body.
        EXPECT_EQ(
            static_cast<const vmk::CPolyhedronBody *>(byEdo[kInside]->body.get())->FaceCount(), 6);
    }
}

TEST_P(SliceManagerTest, AllDiagonalsGiveOneBoxFacingOutwardAndTheSameDirections)
{
    // The order matters, because directions are compared by index: down, up, then along +x, -x, +y
    // and -y. It must not depend on how the frame was dragged.
    const vmk::CVec3f expected[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0},
                                     {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const FrameDrag &drag : kFrameDrags) {
        SCOPED_TRACE(drag.name);
        ASSERT_TRUE(
            m_manager.buildSliceBox(sliceFrameOfDrag(drag.from, drag.to), 0, kDepth, {0, 0, -1}));
        EXPECT_NEAR(m_manager.sliceBody()->Volume(), 6000.0 * 6000 * 3000, 1e-3);
        EXPECT_TRUE(m_manager.sliceBody()->IsClosed());
        // Directions and corners must match for all four drags, although an upward drag to the
        // right lists its screen corners from the bottom left. The box therefore has to bring them
        // into one order itself.
        for (int i = 0; i < 6; ++i)
            EXPECT_LT((m_manager.viewDirections()[i] - expected[i]).Length(), 1e-6) << i;
        // The first corner is the frame's top left, the far corners lie 3 m behind.
        EXPECT_LT((m_manager.boxCorners()[0] - vmk::CVec3f(0, 6000, 3500)).Length(), 1e-3);
        EXPECT_LT((m_manager.boxCorners()[6] - vmk::CVec3f(6000, 0, 500)).Length(), 1e-3);
    }
}

TEST(SliceFrameTest, ScreenCornersOfEitherDragStartAtTheLeftEdge)
{
    const std::vector<QPoint> downRight = sliceFrameScreenCorners({10, 20}, {50, 80});
    const std::vector<QPoint> upLeft = sliceFrameScreenCorners({50, 80}, {10, 20});
    // From the left end of the drag the corners go vertically first, then across. Swapping the two
    // ends changes nothing, but a rising diagonal starts at the bottom and so runs round the frame
    // the other way.
    const std::vector<QPoint> expected = {{10, 20}, {10, 80}, {50, 80}, {50, 20}};
    EXPECT_EQ(downRight, expected);
    EXPECT_EQ(upLeft, expected);
    const std::vector<QPoint> upRight = sliceFrameScreenCorners({10, 80}, {50, 20});
    EXPECT_EQ(upRight, (std::vector<QPoint>{{10, 80}, {10, 20}, {50, 20}, {50, 80}}));
}

TEST(SliceFrameTest, FramesWithoutAreaOrDepthBuildNoBox)
{
    DLXSliceBox box;
    // The corners coincide in pairs, leaving a frame with width but no height. The cases after it
    // fail for one reason each: equal near and far depth, a direction of zero length, and three
    // corners instead of four. The last call uses the same box object, so a refused build must not
    // spoil a later one.
    const std::vector<vmk::CVec3f> line = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}};
    EXPECT_FALSE(box.build(line, 0, 100, {0, 0, -1}));
    const std::vector<vmk::CVec3f> square = {{0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    EXPECT_FALSE(box.build(square, 0, 0, {0, 0, -1}));
    EXPECT_FALSE(box.build(square, 0, 100, {0, 0, 0}));
    EXPECT_FALSE(box.build({square.begin(), square.begin() + 3}, 0, 100, {0, 0, -1}));
    EXPECT_TRUE(box.build(square, 0, 100, {0, 0, -1}));
}

TEST_P(SliceManagerTest, ResetOrAnotherProjectDropsTheSliceAndTheDisplayModeChoosesTheLook)
{
    // One value sets the display flags; a list of two is ignored and leaves them at 1.
    std::vector<quint64> solidOnly = {1};
    m_manager.handleCommand(DLX3DSliceManager::DisplayModeCommand, &solidOnly);
    EXPECT_EQ(m_manager.displayFlags(), 1);
    std::vector<quint64> twoValues = {4, 4};
    m_manager.handleCommand(DLX3DSliceManager::DisplayModeCommand, &twoValues);
    EXPECT_EQ(m_manager.displayFlags(), 1);

    ASSERT_TRUE(
        m_manager.buildSliceBox(sliceFrameOfDrag({0, 0}, {600, 600}), 0, kDepth, {0, 0, -1}));
    EXPECT_TRUE(m_manager.sliceReady());
    m_manager.cutElementNode(m_nodes.front().get());
    // Taking the pieces ends the slice, but the list stays available: a second call returns the
    // same pointer. It belongs to the manager, so everything read through it comes before the next
    // box is built.
    const auto *first = m_manager.takeSlicedElements();
    EXPECT_FALSE(m_manager.sliceReady());
    EXPECT_EQ(m_manager.takeSlicedElements(), first);
    EXPECT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front().elementStateSet.get(),
              DLXDisplayStyleManager::instance()->createSolidStateSet(kWall, true).get());
    // Edge lines take the type's line look; a solid look would draw them in the faces' colour,
    // where wireframe mode shows nothing.
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    const int wallType = int(m_manager.modelData()->edo(kWall)->elementTypeId());
    EXPECT_EQ(first->front().typeStateSet.get(), styles->wireframeStateSet(wallType).get());
    EXPECT_NE(first->front().typeStateSet.get(), first->front().elementStateSet.get());

    ASSERT_TRUE(
        m_manager.buildSliceBox(sliceFrameOfDrag({0, 0}, {600, 600}), 0, kDepth, {0, 0, -1}));
    m_manager.reset();
    EXPECT_FALSE(m_manager.sliceReady());
    EXPECT_EQ(m_manager.sliceBody(), nullptr);

    // This time a piece has already been cut. Changing the project must drop it along with the
    // box, and the list returned afterwards is empty rather than null.
    ASSERT_TRUE(
        m_manager.buildSliceBox(sliceFrameOfDrag({0, 0}, {600, 600}), 0, kDepth, {0, 0, -1}));
    m_manager.cutElementNode(m_nodes.front().get());
    m_manager.setProject(nullptr);
    EXPECT_FALSE(m_manager.sliceReady());
    EXPECT_TRUE(m_manager.takeSlicedElements()->empty());
}

} // namespace

// Only the fixture's TEST_P cases are repeated per lifecycle; the SliceFrameTest cases use no
// project and run once.
INSTANTIATE_OVER_LIFECYCLES(SliceManagerTest);
