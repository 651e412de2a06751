// Base of the red-line commands: the mark-up a user draws over the 3D view in red, just in
// front of the eye, handed to the viewer manager that stores it with the current viewpoint.
#pragma once

#include "DLXUICommand.h"

#include <values/CVec3.h>

class DLXViewerManager;

namespace vmk {
class CMouseEventArgs;
}

class DLXRedLinesBaseCommand : public DLXUICommand
{
public:
    // The viewer manager that started the command.
    void setCommandData(void *data) override;

protected:
    DLXViewerManager *viewerManager() const { return m_viewerManager; }
    // The model point one thousandth of the way from the near to the far plane under (x, y).
    vmk::CVec3f sketchPoint(int x, int y) const;
    bool insideViewport(const vmk::CMouseEventArgs &args) const;

private:
    DLXViewerManager *m_viewerManager = nullptr;
};
