// The 3D view rests in a default command ("Rotate", "Pan" or the plain "navigate"): a tool
// command (measuring, clip planes, red-lines, slices, walks and walk paths) takes its place while
// it runs, and when it ends without a successor the default command that ran before it runs
// again, telling the tool bars so. A default command that ends itself (its button unchecked, a
// right click) leaves the view without one, as it was before that command began.
#pragma once

#include <IObserver.h>

#include <string>

class DLXModelViewerUI;

class DLXDefaultCommandKeeper : public vmk::IObserver
{
public:
    explicit DLXDefaultCommandKeeper(DLXModelViewerUI *view)
        : m_view(view)
    {}

    static bool isDefaultCommand(const std::wstring &name);

    // The command manager's news of its active command.
    void Update(unsigned code, void *data) override;
    // No default command to go back to: the view is emptied.
    void forget();

private:
    DLXModelViewerUI *m_view;
    // The default command that ran last; empty when none is to come back.
    std::wstring m_default;
    bool m_defaultRunning = false;
};
