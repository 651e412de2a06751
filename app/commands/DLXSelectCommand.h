// "Select": a click selects or deselects the element under the pointer, a drag selects by a
// rubber-band rectangle (Ctrl only adds). Each completed click or rectangle ends the command.
#pragma once

#include "DLXRubberRectangle.h"
#include "DLXSelectionGestures.h"
#include "DLXUICommand.h"

class DLXSelectCommand : public DLXUICommand
{
public:
    enum { CommandType = 17 };

    void OnActivate(bool first) override;
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;

private:
    void updateRubberBand(int x, int y);

    DLXRubberRectangle m_rubberRect;
    DLXSelectionGestures m_gestures;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_rubberBandShown = false;
    bool m_ctrlAtPress = false;
};
