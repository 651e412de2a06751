// "TransformBuilding" and "TransformBuildingReset" over the test building (boxes A, B and C on
// one floor; its box centre in plan is (6000, 3500)), seen from above at 20 model units per
// pixel: drags move and turn the building, typed values replace the drag, a right double
// click resets it, and a pointer on the gizmo's axis never stores a broken matrix.
#include "CCirlcle.h"
#include "CommandsViewFixture.h"
#include "DLXBuildingTransformCommamd.h"
#include "DLXModelDataManager.h"
#include "DLXModelViewerUI.h"
#include "DLXOffsetInput.h"
#include "DLXUIEventDispatcher.h"
#include "ViewerTestModule.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CViewer.h>
#include <CViewport.h>
#include <values/CMatrix4.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <optional>

namespace commandstest {
namespace {

constexpr quint64 kTestBuilding = 1;
const vmk::CVec3 kGizmoCentre(6000, 3500, 0);

class BuildingTransformTest : public CommandsViewTest
{
protected:
    void SetUp() override
    {
        CommandsViewTest::SetUp();
        // What the command tells the viewer manager is heard besides.
        for (const int id : {352, 353, 355})
            m_view->dispatcher()->registerEvent(id, &m_module->listener());
        const vmk::CViewport *viewport = m_view->viewer()->ActiveViewport();
        vmk::CCamera *camera = viewport->MainCamera();
        camera->SetOrthoWindowHeight(viewport->Height() * 20.0);
        camera->SetPosition(vmk::CVec3(6000, 3500, camera->Position().z));
        m_view->viewer()->SetDirty();
    }
    void TearDown() override
    {
        setOffsetAsker(nullptr);
        CommandsViewTest::TearDown();
    }
    vmk::CMatrix4 stored() const
    {
        const DLXMatrix m = m_view->modelDataManager()->buildingTransform(kTestBuilding);
        vmk::CMatrix4 matrix;
        for (int i = 0; i < 16; ++i)
            matrix.m[i] = m[i];
        return matrix;
    }
    // The point on A's top face under which the pointer is.
    QPoint onA(double x, double y) const { return screenPoint({x, y, 3000}); }
    DLXBuildingTransformCommamd *command() const
    {
        return dynamic_cast<DLXBuildingTransformCommamd *>(
            m_view->viewer()->CommandManager()->GetActiveCommand());
    }
    void switchMode()
    {
        key(Qt::Key_Control, true, Qt::ControlModifier);
        key(Qt::Key_Control, false);
    }
    void expectMaps(const vmk::CMatrix4 &m, const vmk::CVec3 &from, const vmk::CVec3 &to) const
    {
        const vmk::CVec3 p = m.TransformPoint(from);
        EXPECT_NEAR(p.x, to.x, 25.0);
        EXPECT_NEAR(p.y, to.y, 25.0);
        EXPECT_NEAR(p.z, to.z, 1e-3);
    }
};

TEST_F(BuildingTransformTest, AHundredPixelDragMovesTheBuildingTwoThousandInPlan)
{
    start(L"TransformBuilding");
    ASSERT_NE(command(), nullptr);
    EXPECT_EQ(command()->mode(), DLXBuildingTransformCommamd::Translation);
    const QPoint from = onA(3000, 2000);
    drag(from, from + QPoint(100, 0), Qt::LeftButton);
    ASSERT_EQ(heard(353).size(), 1u);
    const vmk::CMatrix4 m = stored();
    // Picked on the top face 3000 above the base: the building still moves in plan only.
    EXPECT_NEAR(m.m[12], 2000.0, 1e-3);
    EXPECT_NEAR(m.m[13], 0.0, 1e-3);
    EXPECT_NEAR(m.m[14], 0.0, 1e-6);
    EXPECT_FALSE(command()->isDragging());
    EXPECT_FALSE(command()->gizmo()->GetChild(0)->IsVisible());

    // A second drag, 50 pixels up the screen (north), adds to the first.
    const QPoint again = onA(5000, 2000);
    drag(again, again + QPoint(0, -50), Qt::LeftButton);
    EXPECT_NEAR(stored().m[12], 2000.0, 1e-3);
    EXPECT_NEAR(stored().m[13], 1000.0, 1e-3);
}

TEST_F(BuildingTransformTest, AQuarterCircleTurnsTheBuildingAboutItsBoxCentre)
{
    start(L"TransformBuilding");
    switchMode();
    ASSERT_EQ(command()->mode(), DLXBuildingTransformCommamd::Rotation);
    // From west of the centre a quarter circle counter-clockwise (seen from above) to its south.
    const double r = 3000;
    press(onA(kGizmoCentre.x - r, kGizmoCentre.y), Qt::LeftButton);
    ASSERT_TRUE(command()->isDragging());
    // The circle lies about the gizmo origin (the box centre at height 0), as far from it as
    // the picked point 3000 up is.
    const auto *circle = dynamic_cast<const CCirlcle *>(command()->gizmo()->GetChild(2));
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->IsVisible());
    const std::vector<vmk::CVec3f> &ring = circle->renderable()->GetVertexArray();
    ASSERT_FALSE(ring.empty());
    for (const vmk::CVec3f &p : ring) {
        EXPECT_NEAR(std::hypot(p.x, p.y), std::hypot(r, 3000.0), 25.0); // a pixel is 20
        EXPECT_EQ(p.z, 0.0f);
    }
    // Ctrl released while dragging changes nothing.
    switchMode();
    EXPECT_EQ(command()->mode(), DLXBuildingTransformCommamd::Rotation);
    for (int step = 1; step <= 6; ++step) {
        const double a = 3.14159265358979323846 * (1 + step / 12.0);
        move(
            screenPoint({kGizmoCentre.x + r * std::cos(a), kGizmoCentre.y + r * std::sin(a), 3000}),
            Qt::LeftButton);
        // Half way round the gizmo's box stands turned by 45 degrees.
        if (step == 3)
            frame().save(picturePath(QStringLiteral("transform-rotation-gizmo")));
    }
    release(screenPoint({kGizmoCentre.x, kGizmoCentre.y - r, 3000}), Qt::LeftButton);
    const vmk::CMatrix4 m = stored();
    expectMaps(m, kGizmoCentre, kGizmoCentre);
    expectMaps(m, kGizmoCentre + vmk::CVec3(1000, 0, 0), kGizmoCentre + vmk::CVec3(0, 1000, 0));
    EXPECT_NEAR(m.m[0], 0.0, 0.01);
    EXPECT_NEAR(m.m[1], 1.0, 0.01);
}

struct TypedValues
{
    const char *name;
    bool rotate;
    std::optional<DLXOffsetValues> typed;
    vmk::CVec3 mapsCentreAndEastTo[2];
    std::size_t stores;
};

TEST_F(BuildingTransformTest, ShiftAtTheReleaseAsksForExactValues)
{
    const vmk::CVec3 east = kGizmoCentre + vmk::CVec3(1000, 0, 0);
    const TypedValues cases[] = {
        {"rotation of 90",
         true,
         DLXOffsetValues{90, 0},
         {kGizmoCentre, kGizmoCentre + vmk::CVec3(0, 1000, 0)},
         1},
        {"offset",
         false,
         DLXOffsetValues{1500, -500},
         {kGizmoCentre + vmk::CVec3(1500, -500, 0), east + vmk::CVec3(1500, -500, 0)},
         1},
        {"cancelled", true, std::nullopt, {kGizmoCentre, east}, 0},
    };
    for (const TypedValues &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DLXOffsetKind> asked;
        setOffsetAsker([&](QWidget *, DLXOffsetKind kind) {
            asked = kind;
            return c.typed;
        });
        start(L"TransformBuilding");
        if (c.rotate)
            switchMode();
        m_module->send(355, {kTestBuilding});
        clearHeard();
        // A drag first: the typed values replace it.
        const QPoint from = onA(2000, 2000);
        press(from, Qt::LeftButton);
        move(from + QPoint(40, 40), Qt::LeftButton);
        release(from + QPoint(40, 40), Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(*asked, c.rotate ? DLXOffsetKind::Rotate : DLXOffsetKind::Offset);
        EXPECT_EQ(heard(353).size(), c.stores);
        expectMaps(stored(), kGizmoCentre, c.mapsCentreAndEastTo[0]);
        expectMaps(stored(), east, c.mapsCentreAndEastTo[1]);
        EXPECT_FALSE(command()->isDragging());
    }
}

TEST_F(BuildingTransformTest, APointerOnTheAxisKeepsTheLastTurnAndStoresNoBrokenMatrix)
{
    // The camera moved by under a pixel so that the axis runs through a pixel's centre, which
    // is where a pointer on that pixel is.
    vmk::CViewport *viewport = m_view->viewer()->ActiveViewport();
    double x = 0, y = 0, depth = 0;
    viewport->WorldToScreen({kGizmoCentre.x, kGizmoCentre.y, 3000}, x, y, depth);
    vmk::CCamera *camera = viewport->MainCamera();
    camera->SetPosition(camera->Position() + vmk::CVec3((x - std::floor(x) - 0.5) * 20.0,
                                                        (std::floor(y) + 0.5 - y) * 20.0, 0));
    viewport->WorldToScreen({kGizmoCentre.x, kGizmoCentre.y, 3000}, x, y, depth);
    ASSERT_NEAR(x - std::floor(x), 0.5, 1e-6);
    ASSERT_NEAR(y - std::floor(y), 0.5, 1e-6);

    start(L"TransformBuilding");
    switchMode();
    const QPoint from = onA(kGizmoCentre.x - 3000, kGizmoCentre.y);
    press(from, Qt::LeftButton);
    move(screenPoint({kGizmoCentre.x, kGizmoCentre.y - 3000, 3000}), Qt::LeftButton);
    // Exactly on the axis: no direction to turn to.
    move(screenPoint({kGizmoCentre.x, kGizmoCentre.y, 3000}), Qt::LeftButton);
    release(screenPoint({kGizmoCentre.x, kGizmoCentre.y, 3000}), Qt::LeftButton);
    const vmk::CMatrix4 m = stored();
    for (const double value : m.m)
        EXPECT_TRUE(std::isfinite(value));
    expectMaps(m, kGizmoCentre + vmk::CVec3(1000, 0, 0), kGizmoCentre + vmk::CVec3(0, 1000, 0));
}

TEST_F(BuildingTransformTest, OnlyARightDoubleClickResetsAndNothingElseEndsTheCommand)
{
    start(L"TransformBuilding");
    const QPoint from = onA(3000, 2000);
    drag(from, from + QPoint(100, 0), Qt::LeftButton);
    ASSERT_NEAR(stored().m[12], 2000.0, 1e-3);
    press(from, Qt::RightButton);
    release(from, Qt::RightButton);
    key(Qt::Key_Escape, true);
    key(Qt::Key_Escape, false);
    EXPECT_STREQ(activeCommandName(), L"TransformBuilding");
    EXPECT_NEAR(stored().m[12], 2000.0, 1e-3);

    clearHeard();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, from, Qt::RightButton, Qt::RightButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewer(), &doubleClick);
    ASSERT_EQ(heard(355).size(), 1u);
    EXPECT_EQ(heard(355)[0], (std::vector<quint64>{kTestBuilding}));
    EXPECT_TRUE(stored().IsIdentity());

    // Ending the command makes the viewer manager forget its building.
    clearHeard();
    start(L"Select");
    EXPECT_EQ(heard(352).size(), 1u);
}

struct ResetClick
{
    const char *name;
    vmk::CVec3 at;
    bool resets;
};

TEST_F(BuildingTransformTest, TheResetCommandResetsTheClickedBuildingOnly)
{
    const ResetClick cases[] = {
        {"on the building", {3000, 2000, 3000}, true},
        {"on empty space", {9000, 6000, 0}, false},
    };
    for (const ResetClick &c : cases) {
        SCOPED_TRACE(c.name);
        start(L"TransformBuilding");
        const QPoint from = onA(3000, 2000);
        drag(from, from + QPoint(0, 20), Qt::LeftButton);
        ASSERT_NEAR(stored().m[13], -400.0, 1e-3);
        start(L"TransformBuildingReset");
        // The building moved 400 south: aim at where its box A now is.
        click(screenPoint(c.at + vmk::CVec3(0, -400, 0)));
        EXPECT_EQ(stored().IsIdentity(), c.resets);
        m_module->send(355, {kTestBuilding});
    }
}

} // namespace
} // namespace commandstest
