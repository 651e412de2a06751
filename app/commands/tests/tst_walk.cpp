// "Walk" and "WalkEx" in the program's window: held keys walk and turn on ticks with the pitch
// kept, the walker stops short of box A's wall and slides along it, the pointer steers, and
// "WalkEx" shows what it runs into in red until it is no longer touched or the walk ends.
#include "CommandsViewFixture.h"
#include "DLXDisplayStyleManager.h"
#include "DLXModelViewerUI.h"
#include "DLXWalkCmd.h"
#include "DLXWalkExCmd.h"
#include "ViewerTestModule.h"

#include <CCamera.h>
#include <CCommandManager.h>
#include <CInputState.h>
#include <CScene.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QCoreApplication>

#include <cmath>
#include <functional>

namespace commandstest {
namespace {

constexpr double kPi = 3.14159265358979323846;

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

class WalkTest : public CommandsViewTest
{
protected:
    void SetUp() override
    {
        CommandsViewTest::SetUp();
        m_module->send(329, {0}); // a perspective eye
    }
    vmk::CCamera *camera() const { return m_view->viewer()->ActiveCamera(); }
    // The eye at a place, looking along a heading (degrees from +x) and pitch.
    void placeEye(const vmk::CVec3 &eye, double heading, double pitch)
    {
        const double h = heading * kPi / 180, p = pitch * kPi / 180;
        camera()->SetPosition(eye);
        camera()->SetDirection(
            vmk::CVec3(std::cos(h) * std::cos(p), std::sin(h) * std::cos(p), std::sin(p)));
        camera()->SetUpDirection(vmk::CVec3(0, 0, 1));
    }
    double heading() const
    {
        const vmk::CVec3 d = camera()->Direction();
        return degrees(std::atan2(d.y, d.x));
    }
    void holdKey(int qtKey, int ticks)
    {
        key(qtKey, true);
        for (int i = 0; i < ticks; ++i)
            tick();
        key(qtKey, false);
    }
    template<class Command>
    Command *active() const
    {
        return dynamic_cast<Command *>(m_view->viewer()->CommandManager()->GetActiveCommand());
    }
};

struct WalkKey
{
    const char *name;
    int key;
    vmk::CVec3 eyeMove;
    double turn; // degrees
};

TEST_F(WalkTest, HeldKeysWalkAlongTheLevelledViewAndTurnWithThePitchKept)
{
    start(L"Walk");
    ASSERT_NE(active<vmk::DLXWalkCmd>(), nullptr);
    const WalkKey cases[] = {
        {"up", Qt::Key_Up, {0, 100, 0}, 0.0},
        {"W", Qt::Key_W, {0, 100, 0}, 0.0},
        {"down", Qt::Key_Down, {0, -100, 0}, 0.0},
        {"left", Qt::Key_Left, {}, 1.0},
        {"right", Qt::Key_Right, {}, -1.5},
    };
    for (const WalkKey &c : cases) {
        SCOPED_TRACE(c.name);
        const vmk::CVec3 eye(3000, -8000, 1600);
        placeEye(eye, 90, -30);
        // The pitch is read again on the next step after the eye was placed.
        m_view->executeCommand(L"Walk", m_view, 0);
        holdKey(c.key, 1);
        const vmk::CVec3 moved = camera()->Position() - eye;
        EXPECT_NEAR(moved.x, c.eyeMove.x, 1e-6);
        EXPECT_NEAR(moved.y, c.eyeMove.y, 1e-6);
        EXPECT_NEAR(moved.z, 0.0, 1e-6);
        EXPECT_NEAR(heading(), 90 + c.turn, 1e-6);
        EXPECT_NEAR(degrees(camera()->GetPitchAngle()), -30.0, 1e-6);
    }
    // Ten ticks of Up walk 1000.
    placeEye({3000, -8000, 1600}, 90, -30);
    m_view->executeCommand(L"Walk", m_view, 0);
    holdKey(Qt::Key_Up, 10);
    EXPECT_NEAR(camera()->Position().y, -7000, 1e-6);
}

TEST_F(WalkTest, TheEyeStopsShortOfAWallAndSlidesAlongIt)
{
    start(L"Walk");
    // Box A's front wall is the plane y = 0 between x 0 and 6000.
    placeEye({3000, -2000, 1600}, 90, 0);
    holdKey(Qt::Key_Up, 40);
    EXPECT_LT(camera()->Position().y, -150.0);
    EXPECT_GT(camera()->Position().y, -160.0);

    // At 45 degrees into the wall the eye keeps going along it.
    placeEye({1000, -1000, 1600}, 45, 0);
    holdKey(Qt::Key_Up, 20);
    EXPECT_LT(camera()->Position().y, -150.0);
    EXPECT_GT(camera()->Position().x, 1000 + 20 * 100 * std::sqrt(0.5) * 0.9);
    EXPECT_NEAR(heading(), 45.0, 1e-6);
}

TEST_F(WalkTest, ARightPressEndsWalkAndEscapeDoesNot)
{
    start(L"Walk");
    key(Qt::Key_Escape, true);
    key(Qt::Key_Escape, false);
    EXPECT_STREQ(activeCommandName(), L"Walk");
    clearHeard();
    press(QPoint(300, 300), Qt::RightButton);
    EXPECT_STRNE(activeCommandName(), L"Walk");
    // The walk button of the view tool bar is unchecked.
    ASSERT_FALSE(heard(2306).empty());
    EXPECT_EQ(heard(2306).back(), (std::vector<quint64>{20, 0}));
}

struct PointerSteer
{
    const char *name;
    double dx, dy; // fractions of the half width and height from the centre
    int turnSign;
    int forwardSign; // -1 walks forward
};

TEST_F(WalkTest, ThePointersPlaceAroundTheCentreSteers)
{
    start(L"Walk");
    auto *walk = active<vmk::DLXWalkCmd>();
    ASSERT_NE(walk, nullptr);
    const vmk::CViewport *viewport = m_view->viewer()->ActiveViewport();
    const double cx = viewport->Width() / 2.0, cy = viewport->Height() / 2.0;
    const PointerSteer cases[] = {
        {"straight above", 0.0, -0.5, 0, -1},
        {"nearly above (within 4 degrees)", 0.02, -0.6, 0, -1},
        {"below", 0.0, 0.5, 0, 1},
        {"level right", 0.5, 0.0, -1, 0},
        {"nearly level left (beyond 86 degrees)", -0.8, 0.03, 1, 0},
        {"up and right", 0.5, -0.5, -1, -1},
        {"inside the vertical dead zone", 0.05, -0.08, -1, 0},
    };
    for (const PointerSteer &c : cases) {
        SCOPED_TRACE(c.name);
        vmk::CInputState::SetCursorPos(int(std::lround(cx + c.dx * cx)),
                                       int(std::lround(cy + c.dy * cy)));
        double turn = 99, forward = 99;
        walk->steerFromCursor(30, turn, forward);
        EXPECT_EQ((turn > 0) - (turn < 0), c.turnSign) << turn;
        EXPECT_EQ((forward > 0) - (forward < 0), c.forwardSign) << forward;
        EXPECT_LE(std::fabs(turn), 3.0);
        EXPECT_LE(std::fabs(forward), 120.0);
    }
}

// Box A's mesh node: the node the walk's picks meet.
vmk::CSceneNode *meshOf(vmk::CSceneNode *element)
{
    auto *group = dynamic_cast<vmk::CGroupNode *>(element);
    return group && group->NumChildren() > 0 ? group->GetChild(0) : element;
}

struct WalkExEnd
{
    const char *name;
    std::function<void()> end;
};

TEST_F(WalkTest, WalkExShowsWhatItRunsIntoInRedAndGivesItsLookBack)
{
    m_view->collision = true;
    vmk::CSceneNode *boxA = meshOf(m_view->nodeById(kBoxA));
    ASSERT_NE(boxA, nullptr);
    const vmk::CRefPtr<vmk::CStateSet> ownLook(boxA->GetNodeStateSet());
    const vmk::CStateSet *red = DLXDisplayStyleManager::highlightStateSet().get();
    const auto walkIntoA = [&] {
        start(L"WalkEx");
        placeEye({3000, -1500, 1600}, 90, 0);
        holdKey(Qt::Key_W, 60);
    };

    walkIntoA();
    auto *walk = active<DLXWalkExCmd>();
    ASSERT_NE(walk, nullptr);
    EXPECT_LT(camera()->Position().y, 0.0);
    ASSERT_EQ(walk->highlightedNodes().size(), 1u);
    EXPECT_EQ(walk->highlightedNodes().begin()->first, boxA);
    EXPECT_EQ(boxA->GetNodeStateSet(), red);

    // A walk put aside and resumed while still touching the box shows it red again: the
    // deactivation forgot what it had restored.
    walk->OnDeactivate(false);
    EXPECT_EQ(boxA->GetNodeStateSet(), ownLook.get());
    walk->OnActivate(false);
    holdKey(Qt::Key_W, 1);
    EXPECT_EQ(boxA->GetNodeStateSet(), red);

    // Walking away: the next report gives the box its own look back.
    holdKey(Qt::Key_S, 3);
    EXPECT_TRUE(walk->highlightedNodes().empty());
    EXPECT_EQ(boxA->GetNodeStateSet(), ownLook.get());

    const WalkExEnd ends[] = {
        {"Escape",
         [this] {
             key(Qt::Key_Escape, true);
             key(Qt::Key_Escape, false);
         }},
        {"right release",
         [this] {
             press(QPoint(300, 300), Qt::RightButton);
             EXPECT_STREQ(activeCommandName(), L"WalkEx"); // a press does not end it
             release(QPoint(300, 300), Qt::RightButton);
         }},
    };
    for (const WalkExEnd &e : ends) {
        SCOPED_TRACE(e.name);
        walkIntoA();
        ASSERT_EQ(boxA->GetNodeStateSet(), red);
        EXPECT_FALSE(m_view->viewer()->Options().IsMiddleButtonNavEnabled());
        e.end();
        EXPECT_STRNE(activeCommandName(), L"WalkEx");
        EXPECT_EQ(boxA->GetNodeStateSet(), ownLook.get());
        EXPECT_TRUE(m_view->viewer()->Options().IsMiddleButtonNavEnabled());
    }

    // A picture from above a corner with the middle child of C (blue) run into and shown red.
    start(L"WalkEx");
    placeEye({4500, 4500, 1600}, 90, 0);
    holdKey(Qt::Key_W, 60);
    ASSERT_EQ(active<DLXWalkExCmd>()->highlightedNodes().size(), 1u);
    m_view->setStandardView(6);
    m_view->viewer()->ActiveViewport()->ZoomAll();
    frame().save(picturePath(QStringLiteral("walkex-collision")));
}

} // namespace
} // namespace commandstest
