// Resizes a frameless window from its edges. The region under the pointer sets the cursor; a
// press on an edge hands the resize to the window system (QWindow::startSystemResize), and
// where the platform cannot do that the window follows the pointer itself, within its minimum
// and maximum sizes. The window's children cover its edges, so the application's mouse events
// are watched while the window is shown.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMouseEvent;
class QWidget;

class DLXEdgeResize : public QObject
{
public:
    // The regions of the window, numbered as the window's resize hook numbers them.
    enum Region {
        Inside = 1,
        Top = 2,
        Bottom = 3,
        Left = 4,
        Right = 5,
        TopLeft = 6,
        BottomLeft = 7,
        BottomRight = 8,
        TopRight = 9
    };

    explicit DLXEdgeResize(QWidget *window);
    ~DLXEdgeResize() override;

    // Edges are 5 pixels wide; the last pixel column and row belong to no edge.
    static Region hitRegion(const QSize &size, const QPoint &point);
    static Qt::Edges edgesOf(Region region);
    static Qt::CursorShape cursorOf(Region region);

    // A disabled resize (a maximised window, one showing a project) leaves every event alone.
    void setEnabled(bool enabled);
    bool isResizing() const { return m_resizing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWindow(QObject *watched) const;
    bool press(const QPoint &global);
    void follow(const QPoint &global);
    void showCursor(Region region);

    QWidget *m_window;
    bool m_enabled = true;
    bool m_resizing = false;
    Region m_region = Inside;
    Region m_shownCursor = Inside;
    QPoint m_pressPoint;
    QRect m_pressGeometry;
};
