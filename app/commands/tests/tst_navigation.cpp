// The navigation every command of the view shares, and the zoom commands.
#include "CommandsViewFixture.h"

#include "DLXModelViewerUI.h"
#include "DLXUICommand.h"

#include <CCamera.h>
#include <CMouseEventArgs.h>
#include <CViewer.h>
#include <CViewport.h>

#include <QApplication>
#include <QLineEdit>

namespace commandstest {
namespace {

// Drives the view with simulated mouse, wheel and key input and checks where the camera ends up.
// Window tests start a command first, because the active command answers the input, and note the
// camera or a projected point before acting. Afterwards they project the same model point again,
// pick under the same pixel, or read the camera's position and orthographic window height. One
// test needs no window and hands an event straight to a command object.
class NavigationTest : public CommandsViewTest
{
protected:
    // The model point the pointer's ray meets first.
    vmk::CVec3 hitUnder(const QPoint &at) const
    {
        // An empty pick gives a default-constructed point instead of a failure, so callers must
        // aim at a pixel that is over the model.
        const auto hits = view()->viewer()->PickObjectEX(at.x(), at.y(), false, 0, nullptr, 1);
        return hits.empty() ? vmk::CVec3() : hits.front().point;
    }
};

vmk::CCamera *camera(DLXModelViewerUI *view)
{
    return view->viewer()->ActiveCamera();
}

TEST_F(NavigationTest, AMiddleDragKeepsTheGrabbedPointUnderThePointer)
{
    start(L"Null");
    const vmk::CVec3 grabbed(3000, 2000, 3000);
    const QPoint from = screenPoint(grabbed);
    const QPoint to = from + QPoint(100, 0);
    double x0 = 0, y0 = 0, x = 0, y = 0, depth = 0;
    // `from` is rounded to whole pixels, so the shift is measured between two unrounded
    // projections of the point; otherwise the rounding would eat into the half-pixel tolerance
    // below.
    view()->viewer()->ActiveViewport()->WorldToScreen(grabbed, x0, y0, depth);
    drag(from, to, Qt::MiddleButton);
    view()->viewer()->ActiveViewport()->WorldToScreen(grabbed, x, y, depth);
    EXPECT_LE(std::abs(x - (x0 + 100)), 0.5) << x;
    EXPECT_LE(std::abs(y - y0), 0.5) << y;
    EXPECT_STREQ(activeCommandName(), L"Null");
}

TEST_F(NavigationTest, AWheelNotchBringsTheCameraTo092OfItsDistance)
{
    // The commands' own zoom, "Walk"'s and the building commands' included, and only once: not
    // the viewer's as well.
    for (const wchar_t *command :
         {L"Null", L"Walk", L"TransformBuilding", L"TransformBuildingReset"}) {
        SCOPED_TRACE(QString::fromWCharArray(command).toStdString());
        start(command);
        const QPoint at = screenPoint(vmk::CVec3(3000, 2000, 3000));
        // Taken once, before the first turn: both distances below are measured to this same point.
        const vmk::CVec3 target = hitUnder(at);
        const double before = (camera(view())->Position() - target).Length();
        const double heightBefore = camera(view())->GetOrthoWindowHeight();
        wheel(at, 1);
        // A distance of 1000 must become 920. If a second zoom answered the same notch it would be
        // 846.4, far outside the tolerance.
        EXPECT_NEAR((camera(view())->Position() - target).Length(), before * 0.92, before * 1e-9);
        // Moving the camera alone changes no sizes in an orthographic projection, so the window
        // height has to shrink by the same factor.
        EXPECT_NEAR(camera(view())->GetOrthoWindowHeight(), heightBefore * 0.92,
                    heightBefore * 1e-9);
        // The point under the pointer stays there.
        EXPECT_TRUE(hitUnder(at).IsEqual(target, 1e-3));
        wheel(at, -1);
        // The opposite notch divides by 0.92, so 920 returns to 1000; a factor of 1.08 would stop
        // at 993.6.
        EXPECT_NEAR((camera(view())->Position() - target).Length(), before, before * 1e-9);
    }
}

// The wheel answers what the command's onWheel answers: a command may end on a wheel turn.
// Switched off, the wheel is still taken, so that the viewer's own zoom stays out of it too.
TEST(CommandWheel, AnswersWhatOnWheelAnswers)
{
    // The using-declaration makes the switch accessible to the test, and the override gives an
    // answer that differs from the plain "handled".
    struct EndingOnWheel : DLXUICommand
    {
        using DLXUICommand::wheelZoomEnabled;
        vmk::EnCommandResult onWheel(const vmk::CMouseEventArgs &) override
        {
            return vmk::eCmdFinish;
        }
    };
    EndingOnWheel command;
    const vmk::CMouseEventArgs turn(vmk::eMouseWheel, 0, 20, 30, 1.f, false, false, false);
    EXPECT_EQ(command.OnMouseEvent(turn), vmk::eCmdFinish);
    command.wheelZoomEnabled = false;
    // onWheel would still say eCmdFinish, so this answer shows that its result is not used while
    // the switch is off.
    EXPECT_EQ(command.OnMouseEvent(turn), vmk::eCmdHandled);
}

TEST_F(NavigationTest, ZoomWindowFitsTheRectangleAndCentresIt)
{
    start(L"ZoomWin");
    const QPoint centre = screenPoint(vmk::CVec3(3000, 2000, 3000));
    // A rectangle of 256 by 128 pixels, with the centre pixel in its middle.
    const QPoint from = centre - QPoint(128, 64), to = centre + QPoint(128, 64);
    const vmk::CVec3 target = hitUnder(centre);
    const double heightBefore = camera(view())->GetOrthoWindowHeight();
    drag(from, to, Qt::LeftButton);
    const double width = view()->viewer()->Width(), height = view()->viewer()->Height();
    // The side that fills the window first sets the factor. In a window of 800 by 600, 0.5 is
    // below 0.75, so the width decides: 800 / 256 = 3.125. Going by the height, 600 / 128 = 4.69,
    // would make the rectangle 1200 pixels wide and cut it off.
    const double expected = 128.0 / 256.0 > height / width ? height / 128.0 : width / 256.0;
    EXPECT_NEAR(heightBefore / camera(view())->GetOrthoWindowHeight(), expected, 1e-6);
    double x = 0, y = 0, depth = 0;
    view()->viewer()->ActiveViewport()->WorldToScreen(target, x, y, depth);
    // The centre is a whole pixel: a width of 801 gives 400, not 400.5.
    EXPECT_NEAR(x, int(width / 2), 0.5);
    EXPECT_NEAR(y, int(height / 2), 0.5);
    EXPECT_STREQ(activeCommandName(), L"ZoomWin");

    // A press and release without moving changes nothing.
    const vmk::CVec3 position = camera(view())->Position();
    click(centre);
    EXPECT_EQ(camera(view())->Position(), position);
}

TEST_F(NavigationTest, HeldArrowKeysMoveTheCameraOnEachTickWhileTheViewHasTheFocus)
{
    start(L"Null");
    ASSERT_TRUE(view()->hasFocus());
    vmk::CCamera *cam = camera(view());
    const vmk::CVec3 d = cam->Direction();
    // Up cross direction points left: (0,0,1) x (0,1,0) = (-1,0,0). Swapping the operands would
    // give right.
    const vmk::CVec3 left = cam->UpDirection().Cross(d).Normalized();
    const vmk::CVec3 start = cam->Position();
    key(Qt::Key_Up, true);
    key(Qt::Key_Left, true);
    tick();
    // Each held key adds its own step of 300, so two keys together go farther than one; the
    // diagonal is not scaled back to 300.
    EXPECT_TRUE(cam->Position().IsEqual(start + d * 300.0 + left * 300.0, 1e-6));
    tick();
    // No key event came in between: the keys count as held until a release or a focus-out.
    EXPECT_TRUE(cam->Position().IsEqual(start + (d + left) * 600.0, 1e-6));

    // Without the focus the held keys move nothing, and a focus-out forgets them.
    QLineEdit elsewhere(m_window.get());
    elsewhere.show();
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(view()->hasFocus());
    const vmk::CVec3 unfocused = cam->Position();
    tick();
    EXPECT_EQ(cam->Position(), unfocused);
    // The keys were never released, so a camera that stays put now shows that losing the focus
    // cleared them, not just that ticks are skipped without it.
    view()->setFocus();
    QApplication::processEvents();
    tick();
    EXPECT_EQ(cam->Position(), unfocused);
}

TEST_F(NavigationTest, EscapeAndARightPressEndCommandsButNotNull)
{
    start(L"Null");
    press(screenPoint(vmk::CVec3(8000, 2000, 0)), Qt::RightButton);
    key(Qt::Key_Escape, true);
    EXPECT_STREQ(activeCommandName(), L"Null");
    // Zoom is started afresh for each way of ending it, and both lead to "navigate", not back to
    // the "Null" that ran before.
    start(L"Zoom");
    key(Qt::Key_Escape, true);
    EXPECT_STREQ(activeCommandName(), L"navigate");
    start(L"Zoom");
    press(screenPoint(vmk::CVec3(8000, 2000, 0)), Qt::RightButton);
    EXPECT_STREQ(activeCommandName(), L"navigate");
}

} // namespace
} // namespace commandstest
