// "CreateHoriPlane": asks for a height and cuts the model there with a horizontal clip plane,
// or hands a plane at mid-height to "EditPlane" for the user to drag.
#pragma once

#include "DLXClipPlaneCommand.h"

class DLXCreateHoriPlaneCommamd : public DLXClipPlaneCommand
{
public:
    DLXCreateHoriPlaneCommamd();

    // The dialog runs on the next turn of the event loop: the command may end or be replaced
    // then, which the manager must not see while it activates the command.
    void OnActivate(bool first) override;

private:
    void askForPlane();

    quint64 m_activation = 0;
};
