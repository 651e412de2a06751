// "MeasureDelete": a click removes the measure mark under the pointer, a dragged rectangle the
// marks inside it. Picking sees measure marks only.
#pragma once

#include "DLXRubberRectangle.h"
#include "DLXUICommand.h"

class DLXViewerManager;

class DLXMeasureDeleteCmd : public DLXUICommand
{
public:
    void OnActivate(bool first) override;
    // A rectangle still shown goes with the command.
    vmk::EnCommandResult OnDeactivate(bool ending) override;
    void setCommandData(void *data) override;

protected:
    vmk::EnCommandResult onLeftPress(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onLeftRelease(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult onMouseMove(const vmk::CMouseEventArgs &args) override;

private:
    void removeMarksAt(int x, int y);

    DLXRubberRectangle m_rubberRect;
    int m_pressX = 0;
    int m_pressY = 0;
    DLXViewerManager *m_viewerManager = nullptr;
};
