#pragma once

#include "ChildProcess.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

// An X server of its own (Xvfb on a display it picks itself) with a window manager, so that
// windows get frames, focus and stacking as on a user's desktop. Both end with the object.
class VirtualDesktop
{
public:
    // Logs go into `logFolder`; throws when the server or the window manager does not start.
    VirtualDesktop(const QString &logFolder, QSize size);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    // ":N", for DISPLAY.
    const QString &display() const { return m_display; }
    QSize size() const { return m_size; }
    // The environment of a program shown on this desktop: `base` with DISPLAY replaced.
    QStringList environment(const QStringList &base) const;

private:
    void waitForWindowManager();

    QSize m_size;
    QString m_display;
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
};
