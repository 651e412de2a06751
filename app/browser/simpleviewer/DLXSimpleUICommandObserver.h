// Hands the simple viewer to each of its own commands that becomes active, before the command
// sees its first event.
#pragma once

#include <IObserver.h>

class DLXSimpleViewer;

class DLXSimpleUICommandObserver : public vmk::IObserver
{
public:
    explicit DLXSimpleUICommandObserver(DLXSimpleViewer *view)
        : m_view(view)
    {}

    void Update(unsigned code, void *data) override;

private:
    DLXSimpleViewer *m_view;
};
