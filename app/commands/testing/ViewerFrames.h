// The frames a view's window draws, for tests of what asks it to draw: none come while
// nothing asks for one.
#pragma once

#include <CViewer.h>

#include <QSignalSpy>

namespace commandstest {

class ViewerFrames
{
public:
    explicit ViewerFrames(vmk::CViewer *viewer)
        : m_spy(viewer, &vmk::CViewer::frameRendered)
    {}
    // Waits until a while passes without a frame, then forgets the frames drawn.
    void settle()
    {
        do
            m_spy.clear();
        while (m_spy.wait(kQuietMs));
        m_spy.clear();
    }
    bool waitForOne() { return !m_spy.isEmpty() || m_spy.wait(kFrameBoundMs); }

private:
    static constexpr int kQuietMs = 300;
    static constexpr int kFrameBoundMs = 2000;
    QSignalSpy m_spy;
};

} // namespace commandstest
