#pragma once

#include <CKeyEventArgs.h>
#include <CMouseEventArgs.h>

class QKeyEvent;
class QMouseEvent;
class QPoint;
class QWheelEvent;

namespace vmk {

// Qt's input events as the command framework's event arguments, in the pixels of `pos`.
// A press, release or double click carries the button that changed; a move every button held.
// CInputState learns the buttons held.
CMouseEventArgs MouseArgs(int eventType, const QMouseEvent &event, const QPoint &pos);
// One wheel notch (120 eighths of a degree) is a power of 1.0.
CMouseEventArgs WheelArgs(const QWheelEvent &event, const QPoint &pos);
// The pixel a wheel turn happened in: the event's position truncated, not rounded up to the
// next pixel.
QPoint WheelPixel(const QWheelEvent &event);
// The same at that pixel.
CMouseEventArgs WheelArgs(const QWheelEvent &event);
// A key down or up with its Windows virtual-key code; CInputState learns that the key is held
// or released (an auto-repeated release is not a release).
CKeyEventArgs KeyArgs(const QKeyEvent &event);

} // namespace vmk
