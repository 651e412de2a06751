#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// What a user does through the X server, through xdotool: finding the top-level windows,
// focusing one, keys, typed text and clicks. Every call waits for xdotool and throws when it
// cannot run or does not end in time.
class XdoTool
{
public:
    using WindowId = qulonglong;

    explicit XdoTool(const QString &display);

    // The shown top-level windows whose title matches the regular expression (POSIX extended).
    QList<WindowId> windowsNamed(const QString &pattern) const;
    // The shown windows of a WM_CLASS (instance or class name) matching the expression.
    QList<WindowId> windowsOfClass(const QString &pattern) const;
    QString name(WindowId window) const;
    // The window's client area in screen coordinates.
    QRect geometry(WindowId window) const;
    WindowId activeWindow() const;

    void activate(WindowId window) const;
    // Keys in xdotool's names, one after the other: "Escape", "Tab Return", "alt+f".
    void key(const QString &keys) const;
    void type(const QString &text) const;
    // A click at a point of the window, relative to its top left corner; button 1 is the left
    // button, 3 the right one.
    void click(WindowId window, int x, int y, int button = 1) const;
    // The pointer moved to a point of the window, no button pressed.
    void move(WindowId window, int x, int y) const;
    // A press at `from`, the pointer moved to `to` in `steps` even steps, the release there
    // (points relative to the window's top left corner).
    void drag(WindowId window, QPoint from, QPoint to, int steps, int button = 1) const;

private:
    // xdotool's output; with `allowNoMatch`, exit code 1 (a search found nothing) is no error.
    QString run(const QStringList &arguments, bool allowNoMatch = false) const;
    QList<WindowId> search(const QStringList &criteria) const;

    QString m_display;
};
