/*
 * Lays out the viewer's overlay bar and runs its pointer handling. processEvent turns a mouse
 * position into a button index or a hit on the handle, and updates the hover, press and check
 * states. Clicks go on to the subclass through onButtonClicked, and entering or leaving goes to
 * observers through Notify. The layout in addAction and the hit tests must use the same sizes and
 * directions, with y counted upward from the bar's bottom.
 */
#include "DLXViewerBaseToolBar.h"

#include <CMouseEventArgs.h>
#include <CPrimitiveRenderable.h>
#include <CStateSet.h>
#include <CTickEventArgs.h>
#include <CViewer.h>
#include <CVisualNode.h>

#include <QToolTip>

namespace {

const vmk::CColor kBarLightGrey(192, 192, 192, 255);
const vmk::CColor kBarBackground(78, 78, 78, 100);
constexpr int kBarBorderWidth = 2;
constexpr int kButtonSize = DLXViewerToolBarAction::kSize;

// The handle: A points down-right while the bar is collapsed, B up-left while it is expanded.
std::vector<vmk::CVec3f> handleTriangle(bool expanded)
{
    // Both corner lists run the same way round, so the index list {0, 1, 2} set in the constructor
    // fits either shape.
    constexpr float s = DLXViewerBaseToolBar::kStrip;
    if (expanded)
        return {{0, 0, 0}, {s, s, 0}, {0, s, 0}};
    return {{0, 0, 0}, {s, 0, 0}, {s, s, 0}};
}

// The number itself is packed into the pointer; an observer must convert it back and never
// dereference it.
void *pointerNoticeValue(bool inside)
{
    return reinterpret_cast<void *>(quintptr(inside ? DLXViewerBaseToolBar::kPointerEntered
                                                    : DLXViewerBaseToolBar::kPointerLeft));
}

} // namespace

DLXViewerBaseToolBar::DLXViewerBaseToolBar(int horizontalAlignment, int verticalAlignment,
                                           bool vertical)
    : vmk::COverlayElement(1)
    , m_handleNode(new vmk::CVisualNode)
    , m_handleShape(new vmk::CPrimitiveRenderable)
    , m_isVertical(vertical)
{
    SetBorder(kBarBorderWidth, kBarLightGrey);
    // Room for the handle alone; addAction enlarges the bar with its first button.
    SetExtent(QSize(kStrip, kStrip));
    SetBackground(kBarBackground);
    SetAlignment(horizontalAlignment, verticalAlignment);

    m_handleShape->SetPrimitiveType(vmk::ePrimitiveTriangles);
    // The expanded shape, matching the initial m_isExpanded.
    m_handleShape->SetVertexArray(handleTriangle(true));
    m_handleShape->SetIndexArray({0, 1, 2});
    m_handleNode->Tag().SetObjID(1);
    m_handleNode->AddRenderable(m_handleShape.get());
    vmk::CStateSet *look = m_handleNode->GetOrCreateNodeStateSet();
    look->SetMaterial(kBarLightGrey);
    look->SetLightingEnabled(false);
    AddCanvasNode(m_handleNode.get(), 1, 1, eAlignStart, eAlignStart);
}

DLXViewerBaseToolBar::~DLXViewerBaseToolBar() = default;

DLXViewerToolBarAction *DLXViewerBaseToolBar::button(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons[size_t(index)].get() : nullptr;
}

// The button must not be null. Indices follow the order of the calls and do not change, as buttons
// are only appended.
int DLXViewerBaseToolBar::addAction(DLXViewerToolBarAction *button)
{
    m_buttons.emplace_back(button);
    const int n = buttonCount();
    const int length = n * kButtonSize + kStrip;
    SetExtent(m_isVertical ? QSize(kButtonSize, length) : QSize(length, kButtonSize));
    constexpr float half = kButtonSize / 2.0f;
    // Since y counts from the bottom, a new button lifts the earlier ones: the first sits at half
    // a button size when alone and at one and a half once a second is added.
    if (m_isVertical) {
        // The first button at the top under the strip, the newest at the bottom.
        for (int i = 0; i < n; ++i)
            m_buttons[size_t(i)]->setPosition(half, float((n - i) * kButtonSize) - half);
    } else {
        // In a row the earlier buttons keep their places, so only the new one is positioned.
        button->setPosition(float(kButtonSize * (n - 1) + kStrip) + half, -half);
    }
    AddCanvasNode(button->groupNode(), n + 2, 1, m_isVertical ? eAlignStart : eAlignNone,
                  m_isVertical ? eAlignNone : eAlignStart);
    return n - 1;
}

// Touches only buttons whose state changes and asks for no redraw; the callers do that.
void DLXViewerBaseToolBar::setHoverIndex(int index)
{
    m_hoverIndex = index;
    for (int i = 0; i < buttonCount(); ++i) {
        DLXViewerToolBarAction *b = m_buttons[size_t(i)].get();
        if ((i == index) != b->isHovered())
            b->setHovered(i == index);
    }
    if (index == -1 && QToolTip::isVisible())
        QToolTip::hideText();
}

void DLXViewerBaseToolBar::setEnabled(bool enabled)
{
    for (const vmk::CRefPtr<DLXViewerToolBarAction> &b : m_buttons)
        b->setEnabled(enabled);
    m_isInteractive = enabled;
    redraw();
}

// The extent stays as it is, so a collapsed bar is still hit over its hidden buttons and
// processEvent has to sort those hits out. Drawing again is left to the caller.
void DLXViewerBaseToolBar::toggleExpanded()
{
    m_isExpanded = !m_isExpanded;
    SetVisible(kBackground, m_isExpanded);
    SetVisible(kBorder, m_isExpanded);
    m_handleShape->SetVertexArray(handleTriangle(m_isExpanded));
    for (const vmk::CRefPtr<DLXViewerToolBarAction> &b : m_buttons)
        b->setShown(m_isExpanded);
}

void DLXViewerBaseToolBar::redraw()
{
    // No viewer is set while the bar is not attached to one, and then there is nothing to draw.
    if (auto *viewer = static_cast<vmk::CViewer *>(Viewer()))
        viewer->SetDirty();
}

void DLXViewerBaseToolBar::notifyPointer(bool inside)
{
    // Stored before notifying, so an observer that asks isPointerInside gets the new answer.
    m_pointerInside = inside;
    Notify(kPointerNotice, pointerNoticeValue(inside));
}

// -1 on the strip; an index past either end on the bar's padding.
int DLXViewerBaseToolBar::buttonIndexAt(int x, int y) const
{
    const int n = buttonCount();
    // With three buttons, a hit in the lowest gives y / kButtonSize = 0 and so index 2, and a hit
    // in the top one gives index 0.
    if (m_isVertical)
        return y < n * kButtonSize ? n - 1 - y / kButtonSize : -1;
    // The strip is taken off first: x = 12 is still strip, and x = 13 is the first pixel of button
    // 0.
    return x > kStrip ? (x - kStrip) / kButtonSize : -1;
}

bool DLXViewerBaseToolBar::isOnHandle(int x, int y) const
{
    if (x >= kStrip)
        return false;
    // A column has its handle above the buttons; a row has it in the top kStrip pixels of its
    // height.
    return m_isVertical ? y > buttonCount() * kButtonSize : y > kButtonSize - kStrip;
}

// Returns true when the bar keeps the event. Misses, padding hits and plain hover moves return
// false, so others can still use them.
bool DLXViewerBaseToolBar::processEvent(const vmk::CEventArgs &event)
{
    if (event.EventType() == vmk::eTick) {
        const auto &tick = static_cast<const vmk::CTickEventArgs &>(event);
        // The pointer left the view without a move over its edge.
        if (tick.IsPointerOutside() && m_pointerInside) {
            m_pointerInside = false;
            if (m_isInteractive) {
                setHoverIndex(-1);
                redraw();
            }
        }
        return false;
    }
    const auto *mouse = dynamic_cast<const vmk::CMouseEventArgs *>(&event);
    const int kind = event.EventType();
    if (!mouse || kind < vmk::eMousePress || kind > vmk::eMouseDoubleClick)
        return false;
    const int buttons = mouse->Buttons();
    // A drag of the view passing over the bar is the view's.
    if (kind == vmk::eMouseMove && (buttons & vmk::eLeftButton))
        return false;
    bool redrawNeeded = false;
    if (kind == vmk::eMouseRelease && (buttons & (vmk::eRightButton | vmk::eMiddleButton))) {
        redrawNeeded = true;
        redraw();
    }
    int x = 0, y = 0;
    // On a hit, x and y receive the position within the bar, which the index and handle tests work
    // on.
    if (!IsMouseHitInThisOverlay(mouse->X(), mouse->Y(), x, y)) {
        if (m_pointerInside) {
            notifyPointer(false);
            redrawNeeded = m_isInteractive;
            if (m_isInteractive)
                setHoverIndex(-1);
        }
        if (redrawNeeded)
            redraw();
        return false;
    }
    // Only an expanded bar is entered anywhere on its area; a collapsed one is entered through its
    // handle, further down.
    if (!m_pointerInside && m_isExpanded) {
        notifyPointer(true);
        redrawNeeded = m_isInteractive;
    }
    const int index = buttonIndexAt(x, y);
    const bool onHandle = index == -1 && isOnHandle(x, y);
    if (index != -1) {
        // The padding belongs to no button, so the event is passed on.
        if (index < 0 || index >= buttonCount())
            return false;
        // Set anew at each hit, as a later addAction puts another button at the end.
        m_buttons[size_t(index)]->setLast(index == buttonCount() - 1);
        // The buttons are hidden here, so what lies under them gets the event.
        if (m_isInteractive && !m_isExpanded)
            return false;
        if (m_isInteractive)
            handleButtonEvent(kind, buttons, index, redrawNeeded);
    } else {
        if (m_isInteractive)
            setHoverIndex(-1);
        if (onHandle) {
            // The release toggles, not the press, so one click changes the state once.
            if (kind == vmk::eMouseRelease) {
                toggleExpanded();
                redrawNeeded = true;
            }
            // While collapsed the handle is all there is of the bar.
            if (!m_isExpanded && !m_pointerInside)
                notifyPointer(true);
        }
    }
    // Once collapsed, the rest of the strip counts as outside: moving off the handle sends the
    // leave notice although the overlay is still hit.
    if (!m_isExpanded && m_pointerInside && !onHandle)
        notifyPointer(false);
    if (redrawNeeded)
        redraw();
    // Set by handleButtonEvent for a plain move over a button and cleared here, so it holds for
    // this one event only.
    if (m_hoverPass) {
        m_hoverPass = false;
        return false;
    }
    return true;
}

// A click is a left press and a left release on the same button; pressing button 1 and releasing
// on button 2 only clears the pressed index.
void DLXViewerBaseToolBar::handleButtonEvent(int kind, int buttons, int index, bool &redrawNeeded)
{
    if (kind == vmk::eMousePress && buttons == vmk::eLeftButton) {
        m_pressedIndex = index;
    } else if (kind == vmk::eMouseRelease && buttons == vmk::eLeftButton) {
        if (index == m_pressedIndex) {
            DLXViewerToolBarAction *clicked = m_buttons[size_t(index)].get();
            // The check state flips before the subclass is told, so it receives the new state.
            clicked->setChecked(!clicked->isChecked());
            onButtonClicked(index, clicked->isChecked());
            redrawNeeded = true;
        }
        m_pressedIndex = -1;
    } else if (kind == vmk::eMouseMove && buttons == vmk::eNoButton) {
        // Compared before setHoverIndex overwrites the old index, so moving within one button
        // causes no redraw.
        if (m_hoverIndex != index)
            redrawNeeded = true;
        setHoverIndex(index);
        m_hoverPass = true;
    }
}
