/*
 * Watches the application's mouse events and turns those on the window's border into a resize. A
 * move without a button updates the cursor, a left press picks the region, and the resize then
 * goes to the window system or, failing that, to follow(), which recomputes the geometry from the
 * values kept at the press. m_resizing is set only in that second case, and the release or
 * setEnabled() clears it. Events that are used are swallowed; the others go on to their widget.
 */
#include "DLXEdgeResize.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The table in hitRegion also has this width built into its W - 6 to W - 2 and H - 6 to H - 2
// ranges, which have to change with it.
constexpr int kEdge = 5;

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

DLXEdgeResize::DLXEdgeResize(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

DLXEdgeResize::~DLXEdgeResize()
{
    qApp->removeEventFilter(this);
}

DLXEdgeResize::Region DLXEdgeResize::hitRegion(const QSize &size, const QPoint &point)
{
    const int W = size.width();
    const int H = size.height();
    const int x = point.x();
    const int y = point.y();
    const struct
    {
        Region region;
        int left, right, top, bottom;
    } regions[] = {
        {TopLeft, 0, kEdge - 1, 0, kEdge - 1},  {Top, kEdge, W - 6, 0, kEdge - 1},
        {TopRight, W - 6, W - 2, 0, kEdge - 1}, {Left, 0, kEdge - 1, 0, H - 11},
        {Right, W - 6, W - 2, kEdge, H - 6},    {BottomLeft, 0, kEdge - 1, H - 6, H - 2},
        {Bottom, kEdge, W - 6, H - 6, H - 2},   {BottomRight, W - 6, W - 2, H - 6, H - 2},
    };
    // The first match wins where ranges meet. In a window 100 wide, Top covers x 5 to 94 and
    // TopRight 94 to 98, so the point (94, 2) is Top, (95, 2) is TopRight and (99, 2) is Inside.
    for (const auto &r : regions) {
        if (within(x, r.left, r.right) && within(y, r.top, r.bottom))
            return r.region;
    }
    return Inside;
}

Qt::Edges DLXEdgeResize::edgesOf(Region region)
{
    switch (region) {
    case Top:
        return Qt::TopEdge;
    case Bottom:
        return Qt::BottomEdge;
    case Left:
        return Qt::LeftEdge;
    case Right:
        return Qt::RightEdge;
    case TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case Inside:
        break;
    }
    return Qt::Edges();
}

Qt::CursorShape DLXEdgeResize::cursorOf(Region region)
{
    switch (region) {
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case BottomLeft:
    case TopRight:
        return Qt::SizeBDiagCursor;
    case Inside:
        break;
    }
    return Qt::ArrowCursor;
}

void DLXEdgeResize::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Ends a resize in progress as well. The cursor is reset here because a disabled filter no
    // longer reacts to moves.
    m_resizing = false;
    if (!enabled)
        showCursor(Inside);
}

bool DLXEdgeResize::belongsToWindow(QObject *watched) const
{
    // The filter sees every object of the application: the cast drops those that are no widgets,
    // and the window() test drops widgets of other windows, such as dialogs.
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == m_window && m_window->isVisible();
}

void DLXEdgeResize::showCursor(Region region)
{
    // Moves arrive in quick succession, so the cursor is touched only when the region changes.
    if (region == m_shownCursor)
        return;
    m_shownCursor = region;
    if (region == Inside)
        m_window->unsetCursor();
    else
        m_window->setCursor(cursorOf(region));
}

bool DLXEdgeResize::press(const QPoint &global)
{
    m_region = hitRegion(m_window->size(), m_window->mapFromGlobal(global));
    if (m_region == Inside)
        return false;
    // The handle is null until the window has a native window. When the system takes over,
    // m_resizing stays false and follow() is not used.
    QWindow *handle = m_window->windowHandle();
    if (handle && handle->startSystemResize(edgesOf(m_region)))
        return true;
    m_resizing = true;
    // Kept in global coordinates, because local ones would shift with the window while its left or
    // top edge moves.
    m_pressPoint = global;
    m_pressGeometry = m_window->geometry();
    return true;
}

// The edges that move follow the pointer; the others stay where they were at the press.
void DLXEdgeResize::follow(const QPoint &global)
{
    const Qt::Edges edges = edgesOf(m_region);
    const QPoint delta = global - m_pressPoint;
    const QSize least = m_window->minimumSize();
    const QSize most = m_window->maximumSize();
    // Starts from the geometry at the press, not the current one, so steps do not add up and a
    // pointer that comes back from beyond a limit finds the edge in place again.
    QRect rect = m_pressGeometry;
    // QRect's right() is left + width - 1, hence the + 1. With left 100, width 300 and a minimum
    // width of 200, right is 399 and left may reach 400 - 200 = 200; a move by 150 stops there,
    // not at 250.
    if (edges & Qt::LeftEdge)
        rect.setLeft(qBound(rect.right() + 1 - most.width(), rect.left() + delta.x(),
                            rect.right() + 1 - least.width()));
    if (edges & Qt::RightEdge)
        rect.setWidth(qBound(least.width(), rect.width() + delta.x(), most.width()));
    if (edges & Qt::TopEdge)
        rect.setTop(qBound(rect.bottom() + 1 - most.height(), rect.top() + delta.y(),
                           rect.bottom() + 1 - least.height()));
    if (edges & Qt::BottomEdge)
        rect.setHeight(qBound(least.height(), rect.height() + delta.y(), most.height()));
    m_window->setGeometry(rect);
}

bool DLXEdgeResize::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_enabled ||
        (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
         type != QEvent::MouseButtonRelease) ||
        !belongsToWindow(watched))
        return false;
    // The cast relies on the type test above, which lets only mouse events through.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        return mouse->button() == Qt::LeftButton && press(mouse->globalPos());
    case QEvent::MouseButtonRelease:
        // A release that ends no resize of ours goes on to the widget that took the press.
        if (!m_resizing)
            return false;
        m_resizing = false;
        return true;
    default:
        if (m_resizing) {
            follow(mouse->globalPos());
            return true;
        }
        // With a button held the cursor stays as it is, so dragging something across the border
        // does not change it. Qt sends moves without a button only to widgets with mouse tracking
        // on.
        if (mouse->buttons() == Qt::NoButton)
            showCursor(hitRegion(m_window->size(), m_window->mapFromGlobal(mouse->globalPos())));
        return false;
    }
}
