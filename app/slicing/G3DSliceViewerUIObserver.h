// Shows on the slice viewer the cursor kinds its viewer announces, as the rotate command sets
// them through the viewer; every other notification (the prompt text) is ignored.
#pragma once

#include <IObserver.h>

class DLX3DSliceViewer;

class G3DSliceViewerUIObserver : public vmk::IObserver
{
public:
    explicit G3DSliceViewerUIObserver(DLX3DSliceViewer *view)
        : m_view(view)
    {}

    void Update(unsigned code, void *data) override;

private:
    DLX3DSliceViewer *m_view;
};
