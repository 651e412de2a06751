// Hands the 3D view to every program command that becomes active in the view's viewer, before
// the command sees its first event.
#pragma once

#include <IObserver.h>

class DLXModelViewerUI;

class DLXUICommandObserver : public vmk::IObserver
{
public:
    explicit DLXUICommandObserver(DLXModelViewerUI *view)
        : m_view(view)
    {}

    void Update(unsigned code, void *data) override;

private:
    DLXModelViewerUI *m_view;
};
