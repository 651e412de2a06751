// A column (or row) of picture buttons the 3D viewer draws over its scene, with a small
// triangle in its top-left corner that collapses and expands it. It lays the buttons out,
// keeps their hover, press and check states from the viewer's pointer events and tells its
// observers when the pointer enters (512, 42) or leaves (512, 0) it; what a click does is the
// subclass's.
#pragma once

#include "DLXViewerToolBarAction.h"

#include <COverlayElement.h>
#include <CRefPtr.h>
#include <GSubject.h>

#include <vector>

namespace vmk {
class CPrimitiveRenderable;
class CVisualNode;
} // namespace vmk

class DLXViewerBaseToolBar : public vmk::COverlayElement, public vmk::GSubject
{
public:
    static constexpr unsigned kPointerNotice = 512;
    static constexpr int kPointerEntered = 42;
    static constexpr int kPointerLeft = 0;
    // The strip above (or left of) the buttons, and the handle in its corner.
    static constexpr int kStrip = 12;

    DLXViewerBaseToolBar(int horizontalAlignment, int verticalAlignment, bool vertical);

    // Appends the button, takes a reference and lays the bar out again; answers its index.
    int addAction(DLXViewerToolBarAction *button);
    // The button at the index is the only hovered one; -1 hovers none.
    void setHoverIndex(int index);
    // A disabled bar shows every button disabled and ignores the pointer but for its handle.
    void setEnabled(bool enabled);
    virtual void toggleExpanded();

    bool processEvent(const vmk::CEventArgs &event) override;

    int buttonCount() const { return int(m_buttons.size()); }
    DLXViewerToolBarAction *button(int index) const;
    bool isVertical() const { return m_isVertical; }
    bool isExpanded() const { return m_isExpanded; }
    bool isInteractive() const { return m_isInteractive; }
    bool isPointerInside() const { return m_pointerInside; }
    int hoverIndex() const { return m_hoverIndex; }
    int pressedIndex() const { return m_pressedIndex; }
    // The handle's triangle: its corners in the bar's pixels.
    const vmk::CPrimitiveRenderable &handleShape() const { return *m_handleShape; }

protected:
    ~DLXViewerBaseToolBar() override;
    virtual void onButtonClicked(int index, bool checked) = 0;
    // Marks the host viewer for drawing again; the bar never draws by itself.
    void redraw();

private:
    int buttonIndexAt(int x, int y) const;
    bool isOnHandle(int x, int y) const;
    void notifyPointer(bool inside);
    // Press, click and hover of an interactive, expanded bar's button.
    void handleButtonEvent(int kind, int buttons, int index, bool &redrawNeeded);

    std::vector<vmk::CRefPtr<DLXViewerToolBarAction>> m_buttons;
    vmk::CRefPtr<vmk::CVisualNode> m_handleNode;
    vmk::CRefPtr<vmk::CPrimitiveRenderable> m_handleShape;
    bool m_isVertical;
    bool m_isExpanded = true;
    bool m_isInteractive = true;
    bool m_pointerInside = false;
    bool m_hoverPass = false;
    int m_hoverIndex = -1;
    int m_pressedIndex = -1;
};
