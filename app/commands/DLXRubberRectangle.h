// The rubber-band rectangle a command shows while the user drags: a node under the scene root,
// hidden until the drag has gone far enough, taken out of the scene with its holder.
#pragma once

#include <CRefPtr.h>
#include <CRubberRect.h>

namespace vmk {
class CViewer;
}

class DLXRubberRectangle
{
public:
    DLXRubberRectangle() = default;
    ~DLXRubberRectangle() { remove(); }
    DLXRubberRectangle(const DLXRubberRectangle &) = delete;
    DLXRubberRectangle &operator=(const DLXRubberRectangle &) = delete;

    // A new hidden rectangle under the viewer's scene root, replacing one held before.
    // A temporary node when asked (drawn on the scene's temporary layer).
    void create(vmk::CViewer *viewer, bool temporary = false);
    bool exists() const { return bool(m_rect); }
    // Stretches it between two screen points and shows it; answers whether anything changed.
    bool stretch(int x1, int y1, int x2, int y2);
    // Shows or hides it; answers whether its visibility changed.
    bool setVisible(bool visible);
    bool isVisible() const;
    // Takes it out of the scene and lets it go.
    void remove();

private:
    vmk::CViewer *m_viewer = nullptr;
    vmk::CRefPtr<vmk::CRubberRect> m_rect;
};
