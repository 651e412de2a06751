// The slice commands' shared mouse dispatch, on a command that only counts what reaches it: the
// move that follows a release, and the moves the middle-button pan keeps to itself.
#include "DLX3DSliceUICommand.h"

#include <CMouseEventArgs.h>

#include <gtest/gtest.h>

namespace {

class CountingCommand : public DLX3DSliceUICommand
{
public:
    vmk::EnCommandResult leftRelease = vmk::eCmdContinue;
    vmk::EnCommandResult moveResult = vmk::eCmdContinue;
    vmk::EnCommandResult wheelResult = vmk::eCmdHandled;
    int moves = 0;
    using DLX3DSliceUICommand::wheelZoomEnabled;

private:
    vmk::EnCommandResult onLeftButtonUp(const vmk::CMouseEventArgs &) override
    {
        return leftRelease;
    }
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &) override
    {
        ++moves;
        return moveResult;
    }
    vmk::EnCommandResult onWheel(const vmk::CMouseEventArgs &) override { return wheelResult; }
};

vmk::CMouseEventArgs mouse(int type, int button)
{
    return vmk::CMouseEventArgs(type, button, 20, 30, 0.f, false, false, false);
}

// A release is followed by a move whose answer is the command's, also when the release hook
// answered "finish".
TEST(SliceUICommandTest, AReleaseIsFollowedByAMoveWhoseAnswerCounts)
{
    struct ReleaseCase
    {
        int button;
        vmk::EnCommandResult hook;
        int moves;
        vmk::EnCommandResult answer;
    };
    for (const ReleaseCase &c :
         {ReleaseCase{vmk::eLeftButton, vmk::eCmdContinue, 1, vmk::eCmdHandled},
          ReleaseCase{vmk::eRightButton, vmk::eCmdContinue, 1, vmk::eCmdHandled},
          ReleaseCase{vmk::eLeftButton, vmk::eCmdFinish, 1, vmk::eCmdHandled}}) {
        CountingCommand command;
        command.leftRelease = c.hook;
        command.moveResult = vmk::eCmdHandled;
        EXPECT_EQ(command.OnMouseEvent(mouse(vmk::eMouseRelease, c.button)), c.answer)
            << c.button << " " << c.hook;
        EXPECT_EQ(command.moves, c.moves) << c.button << " " << c.hook;
    }
}

// The wheel answers what its hook answers: a hook may end the command. Switched off, the wheel
// is still taken, so that the viewer does not zoom in its place.
TEST(SliceUICommandTest, TheWheelAnswersItsHook)
{
    for (const vmk::EnCommandResult answer : {vmk::eCmdHandled, vmk::eCmdFinish}) {
        CountingCommand command;
        command.wheelResult = answer;
        EXPECT_EQ(command.OnMouseEvent(mouse(vmk::eMouseWheel, 0)), answer);
        command.wheelZoomEnabled = false;
        EXPECT_EQ(command.OnMouseEvent(mouse(vmk::eMouseWheel, 0)), vmk::eCmdHandled);
    }
}

// With the middle button held the move belongs to the pan, even before a drag has started; a
// move with another button held reaches the command.
TEST(SliceUICommandTest, MovesWithTheMiddleButtonHeldBelongToThePan)
{
    CountingCommand command;
    EXPECT_EQ(command.OnMouseEvent(mouse(vmk::eMouseMove, vmk::eMiddleButton)), vmk::eCmdHandled);
    EXPECT_EQ(command.moves, 0);
    command.OnMouseEvent(mouse(vmk::eMouseMove, vmk::eLeftButton));
    EXPECT_EQ(command.moves, 1);
}

} // namespace
