#pragma once

#include "ChildProcess.h"
#include "VirtualDesktop.h"
#include "XDisplayConnection.h"
#include "XdoTool.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

// Drives the built program as a user does: on a desktop of its own, with a fresh home folder,
// only through input events of the X server. Waiting for a window that does not come (or does
// not go) within its bound throws, with a picture of the screen and the shown windows in the
// message; the program, the window manager and the server end with the driver in every case.
class JourneyDriver
{
public:
    using Window = XdoTool::WindowId;
    using Bound = std::chrono::seconds;

    // Pictures and logs go to <build>/journeys/<name>/, emptied first.
    explicit JourneyDriver(const QString &name);
    ~JourneyDriver();
    JourneyDriver(const JourneyDriver &) = delete;
    JourneyDriver &operator=(const JourneyDriver &) = delete;

    // The built program (LOFTWISE_JOURNEY_PROGRAM names another), with `arguments`.
    void startProgram(const QStringList &arguments = {});
    void stopProgram();
    bool isProgramRunning();

    // The user's home folder of this run, with a copy of a file in it to work on.
    QString homeFolder() const;
    QString copyIntoHome(const QString &source);
    // The folder of this run's pictures and logs, for pictures of what the program wrote.
    QString pictureFolder() const { return m_folder; }

    // A shown window whose title matches `pattern`, once there is one; the newest when many.
    Window waitForWindow(const QString &pattern, Bound bound);
    // Waits until no shown window's title matches `pattern`.
    void waitForNoWindow(const QString &pattern, Bound bound);
    // Waits until `condition` holds, polling; `what` names it in the failure.
    void waitUntil(const std::function<bool()> &condition, const QString &what, Bound bound);
    // Waits until the screen in `area` differs from `before` (a window reacted inside another);
    // returns the screen then.
    QImage waitForChange(const QRect &area, const QImage &before, const QString &what, Bound bound);
    // Waits until the screen in `area` looks as in `reference` (a page shown again).
    QImage waitForPicture(const QRect &area, const QImage &reference, const QString &what,
                          Bound bound);
    // Waits until the program ends, and returns how ("exit code 0").
    QString waitForProgramEnd(Bound bound);
    bool isShown(const QString &pattern) const;
    // The shown windows whose title matches `pattern`, oldest first.
    QList<Window> windows(const QString &pattern) const;
    // The titles of the shown top-level windows that have one.
    QStringList shownWindowTitles() const;
    QRect geometry(Window window) const;

    void activate(Window window);
    void key(const QString &keys);
    void type(const QString &text);
    void clickAt(Window window, QPoint point, int button = 1);
    // The pointer moved to a point of the window (away from what shows where it hovers).
    void moveTo(Window window, QPoint point);
    // The button held down from `from` to `to`, points of the window.
    void dragAt(Window window, QPoint from, QPoint to, int button = 1);

    // Writes the screen, once still, as NN-<stage>.png and returns it.
    QImage screenshot(const QString &stage);
    QImage stillScreen();
    QImage grabScreen() const;

    // Fails when the program no longer runs.
    void expectProgramRunning(const QString &what);
    // Throws with `message`, a picture of the screen and what is shown.
    [[noreturn]] void fail(const QString &message);

private:
    QStringList programEnvironment() const;

    QString m_folder;
    QTemporaryDir m_home;
    int m_stage = 0;
    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<XdoTool> m_xdo;
    std::unique_ptr<XDisplayConnection> m_connection;
    std::unique_ptr<ChildProcess> m_program;
};
