// What the two walk commands share besides their different bases: the 3D view they were started
// with (their command data) and the walk look of its cursor and tool button.
#pragma once

class DLXModelViewerUI;

class DLXViewerSimpleCmd
{
public:
    // The walk cursor ("Walkthrough.png").
    static constexpr int kWalkCursor = 28;
    static constexpr int kArrowCursor = 29;
    // The view tool bar's walk button.
    static constexpr int kWalkButton = 20;

    DLXModelViewerUI *view = nullptr;

protected:
    void showWalkCursor();
    // The arrow cursor back and the walk button unchecked.
    void leaveWalk();
};
