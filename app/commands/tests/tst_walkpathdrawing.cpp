// "CreatePolyPath" started by a stand-in walk-path window with a drawing height of 3.2 m: vertices
// lie at z 3300, the rubber vertex is dropped at the right press that hands the path over, Ctrl
// takes vertices back, a Shift vertex keeps its typed offset, and a press that meets the plane
// only behind the eye adds nothing.
#include "CommandsViewFixture.h"
#include "DLXCreatePolylineWalkPathCommand.h"
#include "DLXCustomUIEvent.h"
#include "DLXModelViewerUI.h"
#include "DLXOffsetInput.h"
#include "DLXSimpleSceneObject.h"
#include "DLXWalkPathDrawing.h"
#include "ViewerTestModule.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CScene.h>
#include <CViewer.h>

namespace commandstest {
namespace {

// Stands in for the window that receives finished paths. Each call of addWalkPath appends one
// entry, so the tests can tell a path handed over once from one handed over twice or not at all.
class FakeWalkPathWindow : public DLXWalkPathDrawing
{
public:
    double drawingBaseHeight() const override { return 3.2; }
    void addWalkPath(const std::vector<vmk::CVec3f> &points) override { paths.push_back(points); }
    std::vector<std::vector<vmk::CVec3f>> paths;
};

// The height given above is in metres and the scene is in millimetres: 3.2 becomes 3200, and the
// vertices are expected 100 higher.
constexpr double kPlaneZ = 3300.0;

class WalkPathDrawingTest : public CommandsViewTest
{
protected:
    // The asker set by a test captures that test's locals by reference, so it has to be dropped
    // before anything else can call it. TearDown also runs after a failed ASSERT, which a reset at
    // the end of the test body would miss.
    void TearDown() override
    {
        setOffsetAsker(nullptr);
        CommandsViewTest::TearDown();
    }
    void startDrawing()
    {
        // Only the address of the name is sent, so the array is static and stays valid after this
        // helper returns.
        static const wchar_t kName[] = L"CreatePolyPath";
        m_module->send(344, {busPointer(kName),
                             busPointer(static_cast<DLXWalkPathDrawing *>(&m_window))});
        ASSERT_NE(command(), nullptr);
    }
    // Looked up afresh on each call. It is null as soon as another command is active, so checks
    // made after the end use activeCommandName() or the scene instead.
    DLXCreatePolylineWalkPathCommand *command() const
    {
        return dynamic_cast<DLXCreatePolylineWalkPathCommand *>(
            m_view->viewer()->CommandManager()->GetActiveCommand());
    }
    // The pixel is projected from a point on the drawing plane itself; the same x and y taken at z
    // 0 could land on another pixel and give another vertex.
    QPoint at(double x, double y) const { return screenPoint({x, y, kPlaneZ}); }
    bool sketchInScene() const
    {
        vmk::CGroupNode *root = m_view->scene()->GetRootNode();
        for (int i = 0; i < root->NumChildren(); ++i) {
            if (dynamic_cast<DLXSimpleSceneObject *>(root->GetChild(i)))
                return true;
        }
        return false;
    }
    // False in three cases: the command is not active, it has no rubber node, or the node exists
    // but hangs under no parent.
    bool rubberInScene() const
    {
        return command() && command()->rubberNode() && command()->rubberNode()->GetParent();
    }
    // Mouse positions are whole pixels, so x and y get a tolerance of 40. The z of an expected
    // point is ignored, as each vertex must lie on the plane; callers simply write 0.
    void expectPath(const std::vector<vmk::CVec3f> &path,
                    const std::vector<vmk::CVec3> &expected) const
    {
        ASSERT_EQ(path.size(), expected.size());
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_NEAR(path[i].x, expected[i].x, 40.0) << i;
            EXPECT_NEAR(path[i].y, expected[i].y, 40.0) << i;
            EXPECT_FLOAT_EQ(path[i].z, float(kPlaneZ)) << i;
        }
    }

    FakeWalkPathWindow m_window;
};

TEST_F(WalkPathDrawingTest, ThePathPressedIsHandedOverAtTheRightPressWithoutTheRubberVertex)
{
    startDrawing();
    const vmk::CVec3 a(1000, 1000, 0), b(5000, 1000, 0), c(5000, 5000, 0), d(9000, 5000, 0);
    click(at(a.x, a.y));
    EXPECT_EQ(command()->step(), 1);
    move(at(b.x, b.y), Qt::NoButton);
    click(at(b.x, b.y));
    move(at(c.x, c.y), Qt::NoButton);
    click(at(c.x, c.y));
    move(at(d.x, d.y), Qt::NoButton);
    ASSERT_TRUE(rubberInScene());
    // Three clicked vertices and the rubber one that follows the pointer to d; the right press
    // below drops the fourth.
    EXPECT_EQ(command()->pathPoints().size(), 4u);
    QImage drawing = frame();
    drawing.save(picturePath(QStringLiteral("walkpath-drawing")));
    clearHeard();
    press(at(d.x, d.y), Qt::RightButton);
    ASSERT_EQ(m_window.paths.size(), 1u);
    expectPath(m_window.paths[0], {a, b, c});
    EXPECT_STRNE(activeCommandName(), L"CreatePolyPath");
    // The window's draw button is unchecked.
    ASSERT_FALSE(heard(2306).empty());
    EXPECT_EQ(heard(2306).back(), (std::vector<quint64>{65, 0}));
}

TEST_F(WalkPathDrawingTest, CtrlTakesVerticesBackAndTheLastOneEndsTheSketch)
{
    startDrawing();
    click(at(1000, 1000));
    move(at(3000, 1000), Qt::NoButton);
    click(at(3000, 1000));
    move(at(3000, 3000), Qt::NoButton);
    // The click is not on the vertex it removes, which lies at (3000, 1000). Two clicked vertices
    // and the rubber one go down to a single point.
    click(at(3000, 3000), Qt::ControlModifier);
    EXPECT_EQ(command()->pathPoints().size(), 1u);
    EXPECT_EQ(command()->step(), 1);
    click(at(3000, 3000), Qt::ControlModifier);
    EXPECT_TRUE(command()->pathPoints().empty());
    EXPECT_EQ(command()->step(), 0);
    EXPECT_FALSE(rubberInScene());
    EXPECT_EQ(command()->rubberNode(), nullptr);
}

TEST_F(WalkPathDrawingTest, RightPressesWithoutAPathAndEscapeStoreNothing)
{
    startDrawing();
    press(at(1000, 1000), Qt::RightButton);
    EXPECT_STREQ(activeCommandName(), L"CreatePolyPath");
    // One vertex is no path: back to the start.
    click(at(1000, 1000));
    move(at(4000, 1000), Qt::NoButton);
    // Without the rubber vertex only one point is left, so the sketch is dropped while the command
    // keeps running.
    press(at(4000, 1000), Qt::RightButton);
    EXPECT_STREQ(activeCommandName(), L"CreatePolyPath");
    EXPECT_EQ(command()->step(), 0);
    EXPECT_FALSE(rubberInScene());

    // Two clicked vertices would be enough for a right press to hand over, so the empty list below
    // shows that Escape discards a valid path.
    click(at(1000, 1000));
    move(at(4000, 1000), Qt::NoButton);
    click(at(4000, 1000));
    move(at(4000, 4000), Qt::NoButton);
    vmk::CSceneNode *rubber = command()->rubberNode();
    ASSERT_NE(rubber, nullptr);
    key(Qt::Key_Escape, true);
    key(Qt::Key_Escape, false);
    EXPECT_STRNE(activeCommandName(), L"CreatePolyPath");
    EXPECT_TRUE(m_window.paths.empty());
    EXPECT_FALSE(sketchInScene());

    // Another command starting takes the half-drawn path away too.
    startDrawing();
    click(at(1000, 1000));
    move(at(4000, 1000), Qt::NoButton);
    ASSERT_TRUE(sketchInScene());
    start(L"Select");
    EXPECT_FALSE(sketchInScene());
    EXPECT_TRUE(m_window.paths.empty());
}

TEST_F(WalkPathDrawingTest, AShiftVertexKeepsItsTypedOffset)
{
    int asked = 0;
    // The checks inside are EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    setOffsetAsker([&](QWidget *, DLXOffsetKind kind) -> std::optional<DLXOffsetValues> {
        EXPECT_EQ(kind, DLXOffsetKind::Offset);
        // The second question is cancelled: that press adds nothing.
        return ++asked == 1 ? std::optional<DLXOffsetValues>(DLXOffsetValues{1000, 500})
                            : std::nullopt;
    });
    startDrawing();
    click(at(1000, 1000));
    move(at(4000, 1000), Qt::NoButton);
    click(at(4000, 1000), Qt::ShiftModifier);
    move(at(4000, 4000), Qt::NoButton);
    click(at(4000, 4000), Qt::ShiftModifier);
    EXPECT_EQ(asked, 2);
    move(at(6000, 4000), Qt::NoButton);
    press(at(6000, 4000), Qt::RightButton);
    ASSERT_EQ(m_window.paths.size(), 1u);
    // The offset is added to the pressed point: 4000 + 1000 and 1000 + 500. The cancelled press
    // and the rubber vertex at (6000, 4000) are both absent.
    expectPath(m_window.paths[0], {{1000, 1000, 0}, {5000, 1500, 0}});
}

TEST_F(WalkPathDrawingTest, APressAboveTheHorizonAddsNothing)
{
    m_module->send(329, {0}); // a perspective eye
    vmk::CCamera *camera = m_view->viewer()->ActiveCamera();
    // Level, 10 m up: the plane at 3.3 m lies below the horizon only.
    camera->SetPosition({3000, -20000, 10000});
    camera->SetDirection({0, 1, 0});
    camera->SetUpDirection({0, 0, 1});
    startDrawing();
    // Near the top edge the line of sight rises from an eye already above the plane, so it would
    // meet the plane only when extended backwards.
    const QPoint sky(m_view->viewer()->width() / 2, 20);
    click(sky);
    EXPECT_TRUE(command()->pathPoints().empty());
    EXPECT_EQ(command()->step(), 0);
    const QPoint ground(m_view->viewer()->width() / 2, m_view->viewer()->height() - 20);
    ASSERT_TRUE(command()->pathPoint(ground.x(), ground.y()).has_value());
    EXPECT_FLOAT_EQ(command()->pathPoint(ground.x(), ground.y())->z, float(kPlaneZ));
    EXPECT_FALSE(command()->pathPoint(sky.x(), sky.y()).has_value());
}

} // namespace
} // namespace commandstest
