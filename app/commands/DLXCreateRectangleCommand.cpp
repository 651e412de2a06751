/*
 * Builds a screen-aligned rectangle from two presses, using the polyline command's point list,
 * rubber line and commit. The first press keeps its pixel and starts step 1, and each move
 * recomputes the whole outline from that pixel. The second press stores the outline and returns to
 * step 0.
 */
#include "DLXCreateRectangleCommand.h"

#include "DLXCommandRegistration.h"

#include <CMouseEventArgs.h>

DLX_REGISTER_COMMAND(DLXCreateRectangleCommand, L"CreateRectangle", 3);

vmk::EnCommandResult DLXCreateRectangleCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    if (GetStep() == 0) {
        // This lone point keeps the list at size 1 until a move, which is how the second press
        // tells whether there was one.
        m_points.push_back(sketchPoint(args.X(), args.Y()));
        m_pressX = args.X();
        m_pressY = args.Y();
        GotoStep(1);
        return vmk::eCmdContinue;
    }
    // Without a move since the first corner there is no rectangle to store.
    if (m_points.size() >= 2) {
        stretchTo(args.X(), args.Y());
        commitRedline();
    }
    GotoFirstStep();
    clearSketch();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXCreateRectangleCommand::onMouseMove(const vmk::CMouseEventArgs &args)
{
    if (GetStep() < 1 || !insideViewport(args))
        return vmk::eCmdContinue;
    stretchTo(args.X(), args.Y());
    updateRubberLine();
    return vmk::eCmdContinue;
}

vmk::EnCommandResult DLXCreateRectangleCommand::onRightPress(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    if (GetStep() == 0)
        return m_points.empty() ? vmk::eCmdFinish : vmk::eCmdContinue;
    clearSketch();
    GotoFirstStep();
    return vmk::eCmdContinue;
}

void DLXCreateRectangleCommand::stretchTo(int x, int y)
{
    // A press at (10, 20) and a pointer at (110, 70) give (10, 20), (110, 20), (110, 70), (10, 70)
    // and (10, 20) again. The first corner is repeated because a line strip does not close itself.
    m_points = {sketchPoint(m_pressX, m_pressY), sketchPoint(x, m_pressY), sketchPoint(x, y),
                sketchPoint(m_pressX, y)};
    m_points.push_back(m_points.front());
}
